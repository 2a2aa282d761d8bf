; SPDX-FileCopyrightText: 2026 The Tarvelia developers
; SPDX-License-Identifier: MIT
;
; The Windows installer: copies the folder the zip holds into the user's own
; programs folder, adds a Start-menu entry and an uninstaller, and needs no
; administrator rights. It never reports an install it did not make: every
; file it would replace is tried first, and while one is in use (Tarvelia
; running) it asks to close it, or, silent, ends with an error and nothing
; changed. The uninstaller does the same and keeps its entry until the
; files are gone. Its registered quiet command runs it in place, so that
; its exit code is the uninstall's (2 refused, 0 done); it removes itself
; last, from a copy that waits for it to end.
; Defines (from CMake): STAGE, FILES (the stage's file list, files.nsh),
; OUTFILE, VERSION, FILE_VERSION, LICENSE, ICON, SIDE_PICTURE, and SIGN,
; the command that signs a program in place (scripts/authenticode.sh).
Unicode true
; The program is 64-bit; so is its installer (and it runs where the program does).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all
; A file that cannot be written is an error, never skipped.
AllowSkipFiles off

!define NAME "Tarvelia"
; The uninstaller and the installer are signed as they are written.
!uninstfinalize `${SIGN} "%1" Uninstall.exe` = 0
!finalize `${SIGN} "%1"` = 0
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!include "${FILES}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "Software\${NAME}" "InstallDir"
BrandingText " "
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "The Tarvelia developers"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} ${VERSION} setup"
; REUSE-IgnoreStart
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 The Tarvelia developers"
; REUSE-IgnoreEnd

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${NAME}.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString InUse ${LANG_RUSSIAN} "Tarvelia запущена, или другая программа держит её файл:$\r$\n$\r$\n$R1$\r$\n$\r$\nЗакройте Tarvelia и нажмите «Повтор»."
LangString InUse ${LANG_ENGLISH} "Tarvelia is running, or another program holds its file:$\r$\n$\r$\n$R1$\r$\n$\r$\nClose Tarvelia and press Retry."
LangString NotChanged ${LANG_RUSSIAN} "Tarvelia не изменена: её файл занят."
LangString NotChanged ${LANG_ENGLISH} "Tarvelia was not changed: its file is in use."
LangString NotRemoved ${LANG_RUSSIAN} "Не все файлы Tarvelia удалены."
LangString NotRemoved ${LANG_ENGLISH} "Not every file of Tarvelia was removed."

; Files of earlier versions that this one no longer ships.
!macro TARVELIA_OLD_FILES CALLBACK
    !insertmacro ${CALLBACK} "imageformats\qgif.dll"
!macroend

; $R1 becomes the first file below $INSTDIR that exists and cannot be
; opened for writing (in use), or "".
!macro TRY_FILE FILE
    ${If} $R1 == ""
    ${AndIf} ${FileExists} "$INSTDIR\${FILE}"
        ClearErrors
        FileOpen $R2 "$INSTDIR\${FILE}" a
        ${If} ${Errors}
            StrCpy $R1 "$INSTDIR\${FILE}"
        ${Else}
            FileClose $R2
        ${EndIf}
    ${EndIf}
!macroend

; Every file is tried before anything changes; while one is in use the user
; may close Tarvelia and retry, and a silent run ends (exit code 2).
!macro WAIT_UNTIL_FREE EXTRA
    ${Do}
        StrCpy $R1 ""
        !insertmacro TARVELIA_FILES TRY_FILE
        !insertmacro TARVELIA_OLD_FILES TRY_FILE
        !insertmacro TRY_FILE "${EXTRA}"
        ${If} $R1 == ""
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY +2
        Abort "$(NotChanged)"
    ${Loop}
!macroend

!macro DELETE_FILE FILE
    Delete "$INSTDIR\${FILE}"
!macroend

!macro FILE_GONE FILE
    ${If} ${FileExists} "$INSTDIR\${FILE}"
        StrCpy $R1 "$INSTDIR\${FILE}"
    ${EndIf}
!macroend

!macro REMOVE_FOLDER FOLDER
    RMDir "$INSTDIR\${FOLDER}"
!macroend

Section "Install"
    SetShellVarContext current
    !insertmacro WAIT_UNTIL_FREE "Uninstall.exe"
    !insertmacro TARVELIA_OLD_FILES DELETE_FILE
    RMDir "$INSTDIR\imageformats"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${NAME}.exe" "" "$INSTDIR\${NAME}.exe" 0
    WriteRegStr HKCU "Software\${NAME}" "InstallDir" "$INSTDIR"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tarvelia developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${NAME}.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    ; Run where it lies (_?=, last and unquoted), the uninstaller is the
    ; process a deployment tool waits for; NSIS's usual copy in TEMP would
    ; return at once, successful or not.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Started by an uninstaller that ran in place (/REMOVE-UNINSTALLER): once
; that one has ended its file can go, and with it the folder.
Function un.onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/REMOVE-UNINSTALLER" $R1
    ${IfNot} ${Errors}
        ${For} $R2 1 300
            Delete "$INSTDIR\Uninstall.exe"
            ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
                ${Break}
            ${EndIf}
            Sleep 100
        ${Next}
        !insertmacro TARVELIA_FOLDERS REMOVE_FOLDER
        RMDir "$INSTDIR"
        Quit
    ${EndIf}
FunctionEnd

Section "Uninstall"
    SetShellVarContext current
    ; Not the uninstaller itself: it may be the program running this.
    !insertmacro WAIT_UNTIL_FREE "${NAME}.exe"
    ; Only what the installer put there: the folder's own files.
    !insertmacro TARVELIA_FILES DELETE_FILE
    !insertmacro TARVELIA_OLD_FILES DELETE_FILE
    StrCpy $R1 ""
    !insertmacro TARVELIA_FILES FILE_GONE
    !insertmacro TARVELIA_OLD_FILES FILE_GONE
    ${If} $R1 != ""
        ; The entry stays, so the uninstaller can be run again.
        SetErrorLevel 2
        Abort "$(NotRemoved) $R1"
    ${EndIf}
    Delete "$SMPROGRAMS\${NAME}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\${NAME}"
    !insertmacro TARVELIA_FOLDERS REMOVE_FOLDER
    RMDir "$INSTDIR\imageformats"
    Delete "$INSTDIR\Uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        ; Running in place: a copy removes this file once this process has
        ; ended, then the folder.
        InitPluginsDir
        GetTempFileName $R0
        Delete "$R0"
        CreateDirectory "$R0"
        CopyFiles /SILENT "$EXEPATH" "$R0\Uninstall.exe"
        Exec '"$R0\Uninstall.exe" /S /REMOVE-UNINSTALLER _?=$INSTDIR'
    ${Else}
        RMDir "$INSTDIR"
    ${EndIf}
SectionEnd

#include "frmAbout.h"

frmAbout::frmAbout(platform::Services &services, QWidget *owner) : QDialog(owner), services_(services) {}
void frmAbout::showModal() { exec(); }

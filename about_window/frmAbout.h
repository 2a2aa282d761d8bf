#pragma once

#include "Services.h"

#include <QDialog>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(platform::Services &services, QWidget *owner);
    void showModal();
private:
    platform::Services &services_;
};

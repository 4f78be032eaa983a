#pragma once

#include "shell/ui/ActivityLoggedDialog.h"

// The About window: program name, version and, when present, Picture/Quorvel.bmp.
class TfrmAbout : public ActivityLoggedDialog {
    Q_OBJECT
public:
    TfrmAbout(const QString &programFolder, const LogOnValues &logOn, QWidget *parent = nullptr);
};

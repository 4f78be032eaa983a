#pragma once

#include "data/ui/TfrmFileMain.h"

// "Terminal Class": a plain code list.
class TfrmTerminalClass : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmTerminalClass(FileWindowHost &host, QWidget *parent = nullptr);
};

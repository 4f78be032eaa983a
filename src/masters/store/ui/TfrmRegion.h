#pragma once

#include "data/ui/TfrmFileMain.h"

// "Region": a plain code list.
class TfrmRegion : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmRegion(FileWindowHost &host, QWidget *parent = nullptr);
};

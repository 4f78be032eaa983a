#pragma once

#include "data/ui/TfrmFileMain.h"

// "Store Type": a plain code list.
class TfrmStoreType : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmStoreType(FileWindowHost &host, QWidget *parent = nullptr);
};

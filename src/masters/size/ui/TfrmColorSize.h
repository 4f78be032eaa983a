#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/size/ColorSizeRules.h"

#include <memory>

namespace Ui {
class ColorSizeEditPage;
}

// "Attribute & Size": the attribute and size templates, each a pair of name and code lists.
// Leaving any of the four lists cleans the name lists; the list tools sort or empty the names.
class TfrmColorSize : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmColorSize(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmColorSize() override;

private:
    QWidget *createEditPage();

    std::unique_ptr<ColorSizeRules> m_rules;
    std::unique_ptr<Ui::ColorSizeEditPage> m_form;
};

#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/store/StoreRules.h"

#include <memory>

class CodeListModel;
class LookupComboBox;
class QCheckBox;

namespace Ui {
class StoreEditPage;
}

// "Store": the stores of the chain with their region, type, price level, address, document
// flags and the header and footer pictures the terminals print; a filter bar narrows the grid.
class TfrmStore : public TfrmFileMain {
    Q_OBJECT
public:
    explicit TfrmStore(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmStore() override;

private:
    struct FilterControls {
        QCheckBox *box = nullptr;
        LookupComboBox *picker = nullptr;
        CodeListModel *list = nullptr;
    };
    static int index(StoreFilter::By by) { return static_cast<int>(by); }
    static QString codeTable(StoreFilter::By by);

    QWidget *createFilterBar();
    QWidget *createEditPage();
    void filterChanged(StoreFilter::By by);
    void loadPicture(const QString &field);
    void editDocumentFlags();

    std::unique_ptr<StoreRules> m_rules;
    std::unique_ptr<Ui::StoreEditPage> m_form;
    FilterControls m_filters[3];
};

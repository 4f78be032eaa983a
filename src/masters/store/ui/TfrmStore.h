#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/store/StoreRules.h"

#include <memory>

class CodeListModel;
class CodePickers;
class LookupComboBox;
class QCheckBox;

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
    QWidget *createPicturePanel(const QString &caption, const QString &field);
    void filterChanged(StoreFilter::By by);
    void loadPicture(const QString &field);
    void editDocumentFlags();

    std::unique_ptr<StoreRules> m_rules;
    FilterControls m_filters[3];
    CodePickers *m_pickers[3] = {};
};

/*
 * The attribute and size window: the generic file window built on the shared template definition,
 * with ColorSizeRules working on its file. Leaving any of the four list fields cleans the name
 * lists, and the edit page's four buttons call sort or erase on one list.
 */
#include "masters/size/ui/TfrmColorSize.h"

#include "columns/MAS_COLORSIZE.h"
#include "data/master/MasterFile.h"
#include "data/ui/FieldMapper.h"
#include "masters/size/SizeMasters.h"
#include "ui_ColorSizeEditPage.h"

#include <QPushButton>

TfrmColorSize::TfrmColorSize(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(SizeMasters::colorSize(), host, parent),
      m_rules(std::make_unique<ColorSizeRules>(file())) {
    setEditPage(createEditPage());
    const QStringList lists = {MAS_COLORSIZE::M_ROW, MAS_COLORSIZE::M_COLOR_CODE,
                               MAS_COLORSIZE::M_COLUMN, MAS_COLORSIZE::M_SIZE_CODE};
    connect(&mapper(), &FieldMapper::fieldLeft, this, [this, lists](const QString &field) {
        if (lists.contains(field))
            m_rules->cleanLists();
    });
}

TfrmColorSize::~TfrmColorSize() = default;

QWidget *TfrmColorSize::createEditPage() {
    auto *page = new QWidget;
    m_form = std::make_unique<Ui::ColorSizeEditPage>();
    m_form->setupUi(page);
    using List = ColorSizeRules::List;
    // Each entry holds the button, the list it acts on, and true for sort or false for erase; all
    // four are disabled on a read-only file.
    const std::tuple<QPushButton *, List, bool> tools[] = {
        {m_form->sortAttributes, List::Attributes, true},
        {m_form->sortSizes, List::Sizes, true},
        {m_form->eraseAttributes, List::Attributes, false},
        {m_form->eraseSizes, List::Sizes, false}};
    for (const auto &[button, list, sorts] : tools) {
        button->setEnabled(!file().isReadOnly());
        connect(button, &QPushButton::clicked, this, [this, list, sorts] {
            if (sorts)
                m_rules->sort(list);
            else
                m_rules->erase(list);
        });
    }
    return page;
}

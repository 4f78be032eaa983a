/*
 * Shows one of three forms in a stack, for the page, a band or an item, according to the selection
 * given to showSelection. load fills that form's widgets from the model with m_loading set, so
 * their change signals make no edits. The user's edits go through editPage, editBand or editItem,
 * which copy the selected part of the layout, change the copy and write it back with a merge key
 * built from the property and the selection. Colour and picture choices close the model's step
 * first.
 */
#include "data/ui/report/ReportPropertyPanel.h"

#include "data/report/ReportDesignModel.h"
#include "data/ui/UserFileDialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These values are the stack indexes, so the insertWidget order in the constructor must match this
// enum.
enum Form { PageForm, BandForm, ItemForm };

// These arrays fix the order of the combo entries. Entries store the enum's int value, and load
// finds them again with findData.
constexpr QPageSize::PageSizeId paperSizes[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5,
                                                QPageSize::Letter, QPageSize::Legal};
constexpr ReportSystemValue systemValues[] = {
    ReportSystemValue::PrintDate,     ReportSystemValue::PrintTime,
    ReportSystemValue::PrintDateTime, ReportSystemValue::PageNumber,
    ReportSystemValue::PageNofM,      ReportSystemValue::CompanyLine,
    ReportSystemValue::UserLabel,     ReportSystemValue::FilterCriteria,
    ReportSystemValue::Continued};
constexpr ReportAggregate aggregates[] = {ReportAggregate::None, ReportAggregate::Sum,
                                          ReportAggregate::Count, ReportAggregate::Minimum,
                                          ReportAggregate::Maximum};

// A box of source names: blank for the report's own rows, then the sub-detail sources.
QComboBox *sourceBox(const QString &name, const QStringList &sources, QWidget *parent) {
    // The box is editable, so sources that are not listed can be typed in. The blank first entry
    // stands for the report's own rows.
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItem(QString());
    box->addItems(sources);
    return box;
}

QString itemKindCaption(ReportItemKind kind) {
    switch (kind) {
    case ReportItemKind::Text:
        return QStringLiteral("Text");
    case ReportItemKind::Field:
        return QStringLiteral("Data Field");
    case ReportItemKind::System:
        return QStringLiteral("System Value");
    case ReportItemKind::Line:
        return QStringLiteral("Line");
    case ReportItemKind::Rectangle:
        return QStringLiteral("Rectangle");
    case ReportItemKind::Picture:
        return QStringLiteral("Picture");
    }
    return {};
}

// The panel is typed into: Enter in a box must not press a button of the designer's dialog.
QPushButton *panelButton(const QString &text, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    // Not auto-default, so it never becomes the dialog's default button when it has focus.
    button->setAutoDefault(false);
    return button;
}

void setSwatch(QPushButton *button, const QColor &colour) {
    // An invalid colour shows as "(none)" with the default style. Otherwise the text turns white
    // on dark swatches and black on light ones, so the name stays readable.
    button->setText(colour.isValid() ? colour.name() : QStringLiteral("(none)"));
    button->setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1; color: %2")
                                                 .arg(colour.name(), colour.lightness() < 128
                                                                         ? QStringLiteral("white")
                                                                         : QStringLiteral("black"))
                                           : QString());
}

// Loading the selection again after each keystroke must not move the cursor being typed with.
void setComboText(QComboBox *box, const QString &text) {
    // Leaves the box untouched when it already shows the text. A listed value is selected; any
    // other text is typed into the edit field.
    if (box->currentText() == text)
        return;
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(text);
}

void setLineText(QLineEdit *edit, const QString &text) {
    // Setting the same text again would reset the cursor, so the text is only set when it differs.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

ReportPropertyPanel::ReportPropertyPanel(ReportDesignModel &model, const QStringList &fields,
                                         QWidget *parent, const QStringList &sources)
    : QWidget(parent), m_model(model), m_fields(fields), m_sources(sources) {
    // Each form's widgets are created and wired up before the first load.
    m_forms = new QStackedWidget(this);
    m_forms->insertWidget(PageForm, buildPageForm());
    m_forms->insertWidget(BandForm, buildBandForm());
    m_forms->insertWidget(ItemForm, buildItemForm());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_forms);
    layout->addStretch();
    // The panel starts on the page form.
    showSelection(-1, -1);
}

QDoubleSpinBox *ReportPropertyPanel::lengthBox(const QString &name) {
    auto *box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    // Lengths range from 0 to 2000 mm in 0.5 mm steps, matching the canvas's snap.
    box->setRange(0, 2000);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    // Without keyboard tracking, valueChanged fires when typing is finished or the arrows are
    // used, not on every digit.
    box->setKeyboardTracking(false);
    return box;
}

QComboBox *ReportPropertyPanel::fontFamilyBox(const QString &name, const QString &inherited) {
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    // The optional first entry carries empty data, so choosing it stores an empty family, which
    // paintItem reads as the report font.
    if (!inherited.isEmpty())
        box->addItem(inherited, QString());
    for (const QString &family : QFontDatabase::families())
        box->addItem(family, family);
    return box;
}

QWidget *ReportPropertyPanel::buildPageForm() {
    auto *form = new QWidget(this);
    auto *layout = new QFormLayout(form);
    layout->addRow(new QLabel(QStringLiteral("<b>Page</b>"), form));
    m_paper = new QComboBox(form);
    m_paper->setObjectName(QStringLiteral("cmbPaper"));
    for (QPageSize::PageSizeId size : paperSizes)
        m_paper->addItem(QPageSize::name(size), static_cast<int>(size));
    m_orientation = new QComboBox(form);
    m_orientation->setObjectName(QStringLiteral("cmbOrientation"));
    m_orientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    layout->addRow(QStringLiteral("Paper"), m_paper);
    layout->addRow(QStringLiteral("Orientation"), m_orientation);
    const QString marginNames[] = {QStringLiteral("Left margin"), QStringLiteral("Top margin"),
                                   QStringLiteral("Right margin"), QStringLiteral("Bottom margin")};
    // The boxes go left, top, right, bottom, the same order as QMarginsF's constructor.
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = lengthBox(QStringLiteral("spnMargin%1").arg(i));
        layout->addRow(marginNames[i], m_margins[i]);
        // Every box rebuilds all four margins from the current box values.
        connect(m_margins[i], &QDoubleSpinBox::valueChanged, this, [this] {
            editPage(
                [this](ReportPage &page, ReportFont &) {
                    page.margins = QMarginsF(m_margins[0]->value(), m_margins[1]->value(),
                                             m_margins[2]->value(), m_margins[3]->value());
                },
                QStringLiteral("margins"));
        });
    }
    m_reportFont = fontFamilyBox(QStringLiteral("cmbReportFont"), QString());
    m_reportFontSize = new QDoubleSpinBox(form);
    m_reportFontSize->setObjectName(QStringLiteral("spnReportFontSize"));
    m_reportFontSize->setRange(4, 72);
    m_reportFontSize->setSuffix(QStringLiteral(" pt"));
    layout->addRow(QStringLiteral("Report font"), m_reportFont);
    layout->addRow(QStringLiteral("Font size"), m_reportFontSize);

    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] {
        editPage(
            [this](ReportPage &page, ReportFont &) {
                // The paper's data is the page size id stored when the box was filled.
                page.size = static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt());
            },
            QStringLiteral("paper"));
    });
    connect(m_orientation, &QComboBox::currentIndexChanged, this, [this] {
        editPage(
            [this](ReportPage &page, ReportFont &) {
                // Index 1 is Landscape, from the order of addItems above.
                page.orientation = m_orientation->currentIndex() == 1 ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait;
            },
            QStringLiteral("orientation"));
    });
    connect(m_reportFont, &QComboBox::currentIndexChanged, this, [this] {
        // The report font has no inherited entry, so its data is always a real family name.
        editPage([this](ReportPage &,
                        ReportFont &font) { font.family = m_reportFont->currentData().toString(); },
                 QStringLiteral("font"));
    });
    connect(m_reportFontSize, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        editPage([size](ReportPage &, ReportFont &font) { font.size = size; },
                 QStringLiteral("fontSize"));
    });
    return form;
}

QWidget *ReportPropertyPanel::buildBandForm() {
    auto *form = new QWidget(this);
    m_bandLayout = new QFormLayout(form);
    m_bandKind = new QLabel(form);
    m_bandLayout->addRow(m_bandKind);
    m_bandHeight = lengthBox(QStringLiteral("spnBandHeight"));
    m_bandLayout->addRow(QStringLiteral("Height"), m_bandHeight);
    m_groupField = new QComboBox(form);
    m_groupField->setObjectName(QStringLiteral("cmbGroupField"));
    m_groupField->setEditable(true);
    // Editable, so a group field that is not in the list can be typed in.
    m_groupField->addItems(m_fields);
    m_bandLayout->addRow(QStringLiteral("Group field"), m_groupField);

    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        editBand([height](ReportBand &band) { band.height = height; }, QStringLiteral("height"));
    });
    connect(m_groupField, &QComboBox::currentTextChanged, this, [this](const QString &field) {
        // Blank text is ignored, so clearing the box keeps the band's last group field.
        if (!field.trimmed().isEmpty())
            editBand([field](ReportBand &band) { band.groupField = field.trimmed(); },
                     QStringLiteral("groupField"));
    });
    // The repeat box is shown only for group headers; loadBand decides which rows are visible.
    m_repeat = new QCheckBox(QStringLiteral("Print again on each page the group goes on"), form);
    m_repeat->setObjectName(QStringLiteral("chkRepeat"));
    m_bandLayout->addRow(QString(), m_repeat);
    connect(m_repeat, &QCheckBox::toggled, this, [this](bool repeat) {
        editBand([repeat](ReportBand &band) { band.repeatOnNewPage = repeat; },
                 QStringLiteral("repeat"));
    });
    m_omitWhenBlank = new QCheckBox(QStringLiteral("Leave out when it prints nothing"), form);
    m_omitWhenBlank->setObjectName(QStringLiteral("chkOmitWhenBlank"));
    m_bandLayout->addRow(QString(), m_omitWhenBlank);
    connect(m_omitWhenBlank, &QCheckBox::toggled, this, [this](bool omit) {
        editBand([omit](ReportBand &band) { band.omitWhenBlank = omit; },
                 QStringLiteral("omitWhenBlank"));
    });
    m_bandSource = sourceBox(QStringLiteral("cmbBandSource"), m_sources, form);
    m_bandLayout->addRow(QStringLiteral("Sub-detail source"), m_bandSource);
    connect(m_bandSource, &QComboBox::currentTextChanged, this, [this](const QString &source) {
        // As with the group field, blank text leaves the band's source unchanged.
        if (!source.trimmed().isEmpty())
            editBand([source](ReportBand &band) { band.source = source.trimmed(); },
                     QStringLiteral("source"));
    });
    return form;
}

QWidget *ReportPropertyPanel::buildItemForm() {
    auto *form = new QWidget(this);
    m_itemLayout = new QFormLayout(form);
    m_itemKind = new QLabel(form);
    m_itemLayout->addRow(m_itemKind);

    m_text = new QLineEdit(form);
    m_text->setObjectName(QStringLiteral("edtText"));
    m_itemLayout->addRow(QStringLiteral("Text"), m_text);
    // textEdited fires only on the user's typing, not on setText during load.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &text) {
        editItem([text](ReportItem &item) { item.text = text; }, QStringLiteral("text"));
    });

    m_field = new QComboBox(form);
    m_field->setObjectName(QStringLiteral("cmbField"));
    m_field->setEditable(true);
    m_field->addItems(m_fields);
    m_itemLayout->addRow(QStringLiteral("Data field"), m_field);
    connect(m_field, &QComboBox::currentTextChanged, this, [this](const QString &field) {
        // Blank text is ignored, so the item keeps its last field.
        if (!field.trimmed().isEmpty())
            editItem([field](ReportItem &item) { item.field = field.trimmed(); },
                     QStringLiteral("field"));
    });

    m_aggregate = new QComboBox(form);
    m_aggregate->setObjectName(QStringLiteral("cmbAggregate"));
    for (ReportAggregate aggregate : aggregates)
        m_aggregate->addItem(aggregateCaption(aggregate), static_cast<int>(aggregate));
    m_itemLayout->addRow(QStringLiteral("Prints"), m_aggregate);
    connect(m_aggregate, &QComboBox::currentIndexChanged, this, [this] {
        editItem(
            [this](ReportItem &item) {
                item.aggregate = static_cast<ReportAggregate>(m_aggregate->currentData().toInt());
                // Going back to no aggregate also clears the total's source.
                if (item.aggregate == ReportAggregate::None)
                    item.aggregateSource.clear();
            },
            QStringLiteral("aggregate"));
        // Reloads so the source row appears or hides with the aggregate. It is skipped during a
        // load, because load itself sets this box and would otherwise call load again.
        if (!m_loading)
            load(); // the source box shows for totals only
    });
    m_aggregateSource = sourceBox(QStringLiteral("cmbAggregateSource"), m_sources, form);
    m_itemLayout->addRow(QStringLiteral("Total of rows of"), m_aggregateSource);
    connect(m_aggregateSource, &QComboBox::currentTextChanged, this, [this](const QString &source) {
        // Unlike the field, a blank source is stored, meaning the report's own rows.
        editItem([source](ReportItem &item) { item.aggregateSource = source.trimmed(); },
                 QStringLiteral("aggregateSource"));
    });

    m_system = new QComboBox(form);
    m_system->setObjectName(QStringLiteral("cmbSystemValue"));
    for (ReportSystemValue value : systemValues)
        m_system->addItem(systemValueCaption(value), static_cast<int>(value));
    m_itemLayout->addRow(QStringLiteral("Value"), m_system);
    connect(m_system, &QComboBox::currentIndexChanged, this, [this] {
        editItem(
            [this](ReportItem &item) {
                item.system = static_cast<ReportSystemValue>(m_system->currentData().toInt());
            },
            QStringLiteral("system"));
    });

    const QString geometryNames[] = {QStringLiteral("Left"), QStringLiteral("Top"),
                                     QStringLiteral("Width"), QStringLiteral("Height")};
    for (int i = 0; i < 4; ++i) {
        m_geometry[i] = lengthBox(QStringLiteral("spnItem") + geometryNames[i]);
        m_itemLayout->addRow(geometryNames[i], m_geometry[i]);
        // Every box rebuilds the whole rect from all four box values.
        connect(m_geometry[i], &QDoubleSpinBox::valueChanged, this, [this] {
            editItem(
                [this](ReportItem &item) {
                    item.rect = QRectF(m_geometry[0]->value(), m_geometry[1]->value(),
                                       m_geometry[2]->value(), m_geometry[3]->value());
                },
                QStringLiteral("geometry"));
        });
    }

    // The "(report font)" entry stores an empty family for the item.
    m_font = fontFamilyBox(QStringLiteral("cmbFont"), QStringLiteral("(report font)"));
    m_itemLayout->addRow(QStringLiteral("Font"), m_font);
    connect(m_font, &QComboBox::currentIndexChanged, this, [this] {
        editItem([this](ReportItem &item) { item.font.family = m_font->currentData().toString(); },
                 QStringLiteral("font"));
    });
    m_fontSize = new QDoubleSpinBox(form);
    m_fontSize->setObjectName(QStringLiteral("spnFontSize"));
    m_fontSize->setRange(0, 72);
    m_fontSize->setSuffix(QStringLiteral(" pt"));
    // A size of 0 shows as "(report font)", and paintItem falls back to the report size for sizes
    // of zero or less.
    m_fontSize->setSpecialValueText(QStringLiteral("(report font)"));
    m_fontSize->setKeyboardTracking(false);
    m_itemLayout->addRow(QStringLiteral("Font size"), m_fontSize);
    connect(m_fontSize, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        editItem([size](ReportItem &item) { item.font.size = size; }, QStringLiteral("fontSize"));
    });
    auto *styles = new QWidget(form);
    auto *stylesLayout = new QHBoxLayout(styles);
    stylesLayout->setContentsMargins(0, 0, 0, 0);
    m_bold = new QCheckBox(QStringLiteral("Bold"), styles);
    m_italic = new QCheckBox(QStringLiteral("Italic"), styles);
    m_underline = new QCheckBox(QStringLiteral("Underline"), styles);
    for (QCheckBox *box : {m_bold, m_italic, m_underline}) {
        stylesLayout->addWidget(box);
        // Any of the three boxes rewrites all three style flags from the boxes' current states.
        connect(box, &QCheckBox::toggled, this, [this] {
            editItem(
                [this](ReportItem &item) {
                    item.font.bold = m_bold->isChecked();
                    item.font.italic = m_italic->isChecked();
                    item.font.underline = m_underline->isChecked();
                },
                QStringLiteral("style"));
        });
    }
    m_itemLayout->addRow(QStringLiteral("Style"), styles);

    m_alignment = new QComboBox(form);
    m_alignment->setObjectName(QStringLiteral("cmbAlignment"));
    m_alignment->addItems(
        {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")});
    m_itemLayout->addRow(QStringLiteral("Alignment"), m_alignment);
    connect(m_alignment, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo index is cast straight to the enum, so the Left, Centre, Right order must
        // match ReportAlignment. load casts back the same way.
        editItem(
            [index](ReportItem &item) { item.alignment = static_cast<ReportAlignment>(index); },
            QStringLiteral("alignment"));
    });
    m_wordWrap = new QCheckBox(QStringLiteral("Wrap long text over lines"), form);
    m_itemLayout->addRow(QString(), m_wordWrap);
    connect(m_wordWrap, &QCheckBox::toggled, this, [this](bool wrap) {
        editItem([wrap](ReportItem &item) { item.wordWrap = wrap; }, QStringLiteral("wrap"));
    });

    m_format = new QLineEdit(form);
    m_format->setObjectName(QStringLiteral("edtFormat"));
    m_format->setPlaceholderText(QStringLiteral("#,##0.00  or  DD/MM/YYYY hh:mm"));
    m_format->setToolTip(QStringLiteral(
        "Numbers: 0 a digit always shown, # a digit when needed, , thousands, . decimals.\n"
        "Dates: DD day, MM month, YYYY year, hh hour, mm minute, ss second."));
    m_itemLayout->addRow(QStringLiteral("Format"), m_format);
    connect(m_format, &QLineEdit::textEdited, this, [this](const QString &format) {
        editItem([format](ReportItem &item) { item.format = format; }, QStringLiteral("format"));
    });

    m_colour = panelButton(QString(), form);
    m_colour->setObjectName(QStringLiteral("btnColour"));
    m_itemLayout->addRow(QStringLiteral("Colour"), m_colour);
    connect(m_colour, &QPushButton::clicked, this, [this] { chooseColour(false); });
    m_lineWidth = lengthBox(QStringLiteral("spnLineWidth"));
    m_lineWidth->setDecimals(2);
    m_lineWidth->setSingleStep(0.1);
    m_itemLayout->addRow(QStringLiteral("Line width"), m_lineWidth);
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        editItem([width](ReportItem &item) { item.lineWidth = width; },
                 QStringLiteral("lineWidth"));
    });
    auto *fills = new QWidget(form);
    auto *fillsLayout = new QHBoxLayout(fills);
    fillsLayout->setContentsMargins(0, 0, 0, 0);
    m_fill = panelButton(QString(), fills);
    m_noFill = panelButton(QStringLiteral("No fill"), fills);
    fillsLayout->addWidget(m_fill);
    fillsLayout->addWidget(m_noFill);
    m_itemLayout->addRow(QStringLiteral("Fill"), fills);
    connect(m_fill, &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(m_noFill, &QPushButton::clicked, this, [this] {
        // An invalid colour means no fill; paintItem then draws the rectangle without a brush.
        editItem([](ReportItem &item) { item.fill = QColor(); }, QStringLiteral("fill"));
    });
    m_picture = panelButton(QStringLiteral("Load..."), form);
    m_itemLayout->addRow(QStringLiteral("Picture"), m_picture);
    connect(m_picture, &QPushButton::clicked, this, &ReportPropertyPanel::loadPicture);
    return form;
}

void ReportPropertyPanel::showSelection(int band, int item) {
    // Stores the selection that the edit methods read, then refreshes the form.
    m_band = band;
    m_item = item;
    load();
}

void ReportPropertyPanel::load() {
    const ReportLayout &layout = m_model.layout();
    // While this is set, every edit method returns at once, so filling the widgets makes no
    // changes to the model.
    m_loading = true;
    // A band index out of range shows the page, and an item index out of range shows its band, as
    // the canvas clamps its selection too.
    if (m_band < 0 || m_band >= layout.bands.size()) {
        m_forms->setCurrentIndex(PageForm);
        loadPage();
    } else if (m_item < 0 || m_item >= layout.bands.at(m_band).items.size()) {
        m_forms->setCurrentIndex(BandForm);
        loadBand(layout.bands.at(m_band));
    } else {
        m_forms->setCurrentIndex(ItemForm);
        loadItem(layout.bands.at(m_band).items.at(m_item));
    }
    m_loading = false;
}

void ReportPropertyPanel::loadPage() {
    const ReportLayout &layout = m_model.layout();
    // A size not in the list gives findData -1, which leaves the paper box with no selection.
    m_paper->setCurrentIndex(m_paper->findData(static_cast<int>(layout.page.size)));
    m_orientation->setCurrentIndex(layout.page.orientation == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF &margins = layout.page.margins;
    const double values[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(values[i]);
    // A family not in the box falls back to index 0: the first family here, and "(report font)"
    // for items.
    m_reportFont->setCurrentIndex(qMax(0, m_reportFont->findData(layout.font.family)));
    m_reportFontSize->setValue(layout.font.size);
}

void ReportPropertyPanel::loadBand(const ReportBand &band) {
    m_bandKind->setText(QStringLiteral("<b>%1</b>").arg(bandKindCaption(band.kind)));
    m_bandHeight->setValue(band.height);
    // Rows are shown by band kind: the group field for group bands, repeat only for group headers,
    // the source for sub bands.
    m_bandLayout->setRowVisible(m_groupField, band.isGroupBand());
    setComboText(m_groupField, band.groupField);
    m_bandLayout->setRowVisible(m_repeat, band.kind == ReportBandKind::GroupHeader);
    m_repeat->setChecked(band.repeatOnNewPage);
    m_omitWhenBlank->setChecked(band.omitWhenBlank);
    m_bandLayout->setRowVisible(m_bandSource, band.isSubBand());
    setComboText(m_bandSource, band.source);
}

void ReportPropertyPanel::loadItem(const ReportItem &item) {
    const bool textual = item.printsText();
    const bool field = item.kind == ReportItemKind::Field;
    const bool system = item.kind == ReportItemKind::System;
    const bool drawn = item.kind == ReportItemKind::Line || item.kind == ReportItemKind::Rectangle;
    m_itemKind->setText(QStringLiteral("<b>%1</b>").arg(itemKindCaption(item.kind)));
    m_itemLayout->setRowVisible(m_text, textual);
    m_itemLayout->setRowVisible(m_field, field);
    m_itemLayout->setRowVisible(m_aggregate, field);
    m_itemLayout->setRowVisible(m_aggregateSource,
                                field && item.aggregate != ReportAggregate::None);
    m_itemLayout->setRowVisible(m_system, system);
    // The style row is the checkboxes' shared parent, and the fill row is the buttons' parent
    // below.
    for (QWidget *widget : {static_cast<QWidget *>(m_font), static_cast<QWidget *>(m_fontSize),
                            m_bold->parentWidget(), static_cast<QWidget *>(m_alignment),
                            static_cast<QWidget *>(m_wordWrap)})
        m_itemLayout->setRowVisible(widget, textual);
    m_itemLayout->setRowVisible(m_format, field || system);
    m_itemLayout->setRowVisible(m_colour, textual || drawn);
    m_itemLayout->setRowVisible(m_lineWidth, drawn);
    m_itemLayout->setRowVisible(m_fill->parentWidget(), item.kind == ReportItemKind::Rectangle);
    m_itemLayout->setRowVisible(m_picture, item.kind == ReportItemKind::Picture);

    // Every widget is filled whether its row is visible or not, so switching kinds shows current
    // values.
    setLineText(m_text, item.text);
    setComboText(m_field, item.field);
    m_aggregate->setCurrentIndex(m_aggregate->findData(static_cast<int>(item.aggregate)));
    setComboText(m_aggregateSource, item.aggregateSource);
    m_system->setCurrentIndex(m_system->findData(static_cast<int>(item.system)));
    const double geometry[] = {item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height()};
    for (int i = 0; i < 4; ++i)
        m_geometry[i]->setValue(geometry[i]);
    m_font->setCurrentIndex(qMax(0, m_font->findData(item.font.family)));
    m_fontSize->setValue(item.font.size);
    m_bold->setChecked(item.font.bold);
    m_italic->setChecked(item.font.italic);
    m_underline->setChecked(item.font.underline);
    m_alignment->setCurrentIndex(static_cast<int>(item.alignment));
    m_wordWrap->setChecked(item.wordWrap);
    setLineText(m_format, item.format);
    setSwatch(m_colour, item.color);
    m_lineWidth->setValue(item.lineWidth);
    setSwatch(m_fill, item.fill);
}

QString ReportPropertyPanel::mergeKey(const QString &what) const {
    // Folds the property and the selection into the key, so "height/2/-1" is band 2's height.
    // Changes to other properties, bands or items get a different key.
    return QStringLiteral("%1/%2/%3").arg(what).arg(m_band).arg(m_item);
}

void ReportPropertyPanel::editPage(const std::function<void(ReportPage &, ReportFont &)> &edit,
                                   const QString &what) {
    if (m_loading)
        return;
    // Edits copies and writes back through the model; the layout is never changed in place.
    ReportPage page = m_model.layout().page;
    ReportFont font = m_model.layout().font;
    edit(page, font);
    const QSizeF content = page.contentSize();
    // Rejects page settings that leave no content area, such as 80 mm left and right margins on
    // 148 mm wide paper. Reloading puts the boxes back to the model's values.
    if (content.width() <= 0 || content.height() <= 0) { // margins wider than the paper
        load();
        return;
    }
    m_model.setPage(page, font, mergeKey(what));
}

void ReportPropertyPanel::editBand(const std::function<void(ReportBand &)> &edit,
                                   const QString &what) {
    if (m_loading)
        return;
    // m_band must index a band, which holds whenever load has shown the band form.
    ReportBand band = m_model.layout().bands.at(m_band);
    edit(band);
    m_model.setBand(m_band, band, mergeKey(what));
}

void ReportPropertyPanel::editItem(const std::function<void(ReportItem &)> &edit,
                                   const QString &what) {
    if (m_loading)
        return;
    ReportItem item = m_model.layout().bands.at(m_band).items.at(m_item);
    edit(item);
    m_model.setItem(m_band, m_item, item, mergeKey(what));
}

void ReportPropertyPanel::chooseColour(bool fill) {
    const ReportItem &item = m_model.layout().bands.at(m_band).items.at(m_item);
    // The picker starts on the current fill, or on white when there is none, or on the item's
    // colour when choosing the text or line colour.
    const QColor chosen = QColorDialog::getColor(fill && item.fill.isValid() ? item.fill
                                                 : fill                      ? QColor(Qt::white)
                                                                             : item.color,
                                                 this);
    // A cancelled picker returns an invalid colour, and nothing changes.
    if (!chosen.isValid())
        return;
    // Closes any open step first, so the chosen colour becomes a step of its own instead of
    // merging into an earlier edit with the same key.
    m_model.closeStep();
    editItem([fill, chosen](ReportItem &edited) { (fill ? edited.fill : edited.color) = chosen; },
             fill ? QStringLiteral("fill") : QStringLiteral("colour"));
}

void ReportPropertyPanel::loadPicture() {
    const QString file =
        UserFileDialog::openFile(this, QStringLiteral("Picture"), QStringLiteral("Picture"),
                                 QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
    const QImage image(file);
    // A cancelled dialog gives an empty name, and an unreadable file gives a null image; either
    // leaves the item as it is.
    if (file.isEmpty() || image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Whatever the file's format, the picture is stored as PNG bytes.
    image.save(&buffer, "PNG");
    m_model.closeStep();
    // The lambda holds png by reference, which works because editItem runs it before this method
    // returns.
    editItem([&png](ReportItem &item) { item.image = png; }, QStringLiteral("picture"));
}

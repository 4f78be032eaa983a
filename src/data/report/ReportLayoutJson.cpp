#include "data/report/ReportLayoutJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <optional>
#include <utility>

const QString ReportLayoutJson::kFileSuffix = QStringLiteral(".qrl");

namespace {

const QString formatName = QStringLiteral("quorvel-report-layout");

template <typename Enum> using NameTable = std::initializer_list<std::pair<Enum, const char *>>;

const NameTable<ReportBandKind> bandKinds{
    {ReportBandKind::Title, "title"},
    {ReportBandKind::PageHeader, "pageHeader"},
    {ReportBandKind::ColumnHeader, "columnHeader"},
    {ReportBandKind::GroupHeader, "groupHeader"},
    {ReportBandKind::Detail, "detail"},
    {ReportBandKind::SubHeader, "subHeader"},
    {ReportBandKind::SubDetail, "subDetail"},
    {ReportBandKind::SubFooter, "subFooter"},
    {ReportBandKind::GroupFooter, "groupFooter"},
    {ReportBandKind::Summary, "summary"},
    {ReportBandKind::PageFooter, "pageFooter"},
};

const NameTable<ReportItemKind> itemKinds{
    {ReportItemKind::Text, "text"},           {ReportItemKind::Field, "field"},
    {ReportItemKind::System, "system"},       {ReportItemKind::Line, "line"},
    {ReportItemKind::Rectangle, "rectangle"}, {ReportItemKind::Picture, "picture"},
};

const NameTable<ReportSystemValue> systemValues{
    {ReportSystemValue::PrintDate, "printDate"},
    {ReportSystemValue::PrintTime, "printTime"},
    {ReportSystemValue::PrintDateTime, "printDateTime"},
    {ReportSystemValue::PageNumber, "pageNumber"},
    {ReportSystemValue::PageNofM, "pageNofM"},
    {ReportSystemValue::CompanyLine, "companyLine"},
    {ReportSystemValue::UserLabel, "userLabel"},
    {ReportSystemValue::FilterCriteria, "filterCriteria"},
    {ReportSystemValue::Continued, "continued"},
};

const NameTable<ReportAggregate> aggregates{
    {ReportAggregate::None, "none"},   {ReportAggregate::Sum, "sum"},
    {ReportAggregate::Count, "count"}, {ReportAggregate::Minimum, "min"},
    {ReportAggregate::Maximum, "max"},
};

const NameTable<ReportAlignment> alignments{
    {ReportAlignment::Left, "left"},
    {ReportAlignment::Center, "center"},
    {ReportAlignment::Right, "right"},
};

const NameTable<QPageLayout::Orientation> orientations{
    {QPageLayout::Portrait, "portrait"},
    {QPageLayout::Landscape, "landscape"},
};

template <typename Enum> QString nameOf(const NameTable<Enum> &table, Enum value) {
    for (const auto &[entry, name] : table) {
        if (entry == value)
            return QString::fromLatin1(name);
    }
    return {};
}

template <typename Enum>
std::optional<Enum> valueOf(const NameTable<Enum> &table, const QString &name) {
    for (const auto &[entry, entryName] : table) {
        if (name == QLatin1String(entryName))
            return entry;
    }
    return std::nullopt;
}

// Millimetres to a hundredth keep the files readable.
double tidy(double millimetres) {
    return std::round(millimetres * 100.0) / 100.0;
}

QString colourName(const QColor &colour) {
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QJsonObject fontToJson(const ReportFont &font) {
    QJsonObject object;
    if (!font.family.isEmpty())
        object.insert(QStringLiteral("family"), font.family);
    if (font.size > 0)
        object.insert(QStringLiteral("size"), tidy(font.size));
    if (font.bold)
        object.insert(QStringLiteral("bold"), true);
    if (font.italic)
        object.insert(QStringLiteral("italic"), true);
    if (font.underline)
        object.insert(QStringLiteral("underline"), true);
    return object;
}

QJsonObject itemToJson(const ReportItem &item) {
    const ReportItem defaults;
    QJsonObject object{{QStringLiteral("type"), nameOf(itemKinds, item.kind)},
                       {QStringLiteral("x"), tidy(item.rect.x())},
                       {QStringLiteral("y"), tidy(item.rect.y())},
                       {QStringLiteral("width"), tidy(item.rect.width())},
                       {QStringLiteral("height"), tidy(item.rect.height())}};
    if (!item.text.isEmpty())
        object.insert(QStringLiteral("text"), item.text);
    if (item.kind == ReportItemKind::Field)
        object.insert(QStringLiteral("field"), item.field);
    if (item.kind == ReportItemKind::Field && item.aggregate != ReportAggregate::None)
        object.insert(QStringLiteral("aggregate"), nameOf(aggregates, item.aggregate));
    if (!item.aggregateSource.isEmpty())
        object.insert(QStringLiteral("of"), item.aggregateSource);
    if (item.kind == ReportItemKind::System)
        object.insert(QStringLiteral("value"), nameOf(systemValues, item.system));
    if (!item.format.isEmpty())
        object.insert(QStringLiteral("format"), item.format);
    if (item.font != defaults.font)
        object.insert(QStringLiteral("font"), fontToJson(item.font));
    if (item.alignment != defaults.alignment)
        object.insert(QStringLiteral("align"), nameOf(alignments, item.alignment));
    if (item.wordWrap)
        object.insert(QStringLiteral("wordWrap"), true);
    if (item.color != defaults.color)
        object.insert(QStringLiteral("color"), colourName(item.color));
    if (item.kind == ReportItemKind::Line || item.kind == ReportItemKind::Rectangle)
        object.insert(QStringLiteral("lineWidth"), tidy(item.lineWidth));
    if (item.fill.isValid())
        object.insert(QStringLiteral("fill"), colourName(item.fill));
    if (!item.image.isEmpty())
        object.insert(QStringLiteral("image"), QString::fromLatin1(item.image.toBase64()));
    return object;
}

QJsonObject bandToJson(const ReportBand &band) {
    QJsonObject object{{QStringLiteral("kind"), nameOf(bandKinds, band.kind)},
                       {QStringLiteral("height"), tidy(band.height)}};
    if (band.isGroupBand())
        object.insert(QStringLiteral("groupField"), band.groupField);
    if (band.repeatOnNewPage)
        object.insert(QStringLiteral("repeat"), true);
    if (band.isSubBand())
        object.insert(QStringLiteral("source"), band.source);
    if (band.omitWhenBlank)
        object.insert(QStringLiteral("omitWhenBlank"), true);
    QJsonArray items;
    for (const ReportItem &item : band.items)
        items.append(itemToJson(item));
    object.insert(QStringLiteral("items"), items);
    return object;
}

// Reading: each step reports the first thing wrong with the place it was found.
class Reader {
public:
    explicit Reader(QString *errorText) : m_errorText(errorText) {}

    bool fail(const QString &where, const QString &what) {
        if (m_errorText)
            *m_errorText = where + QStringLiteral(": ") + what;
        return false;
    }

    template <typename Enum>
    bool readName(const QJsonObject &object, const QString &key, const NameTable<Enum> &table,
                  const QString &where, Enum *value) {
        if (!object.contains(key))
            return true;
        const std::optional<Enum> found = valueOf(table, object.value(key).toString());
        if (!found)
            return fail(where, QStringLiteral("unknown %1 \"%2\"")
                                   .arg(key, object.value(key).toVariant().toString()));
        *value = *found;
        return true;
    }

    bool readColour(const QJsonObject &object, const QString &key, const QString &where,
                    QColor *colour) {
        if (!object.contains(key))
            return true;
        const QColor read = QColor::fromString(object.value(key).toString());
        if (!read.isValid())
            return fail(where, QStringLiteral("bad colour in \"%1\"").arg(key));
        *colour = read;
        return true;
    }

    bool readLength(const QJsonObject &object, const QString &key, const QString &where,
                    double *length) {
        if (!object.contains(key))
            return true;
        const QJsonValue value = object.value(key);
        if (!value.isDouble() || value.toDouble() < 0)
            return fail(where, QStringLiteral("\"%1\" must be a length of 0 or more").arg(key));
        *length = value.toDouble();
        return true;
    }

    ReportFont readFont(const QJsonObject &object) {
        ReportFont font;
        font.family = object.value(QStringLiteral("family")).toString();
        font.size = object.value(QStringLiteral("size")).toDouble();
        font.bold = object.value(QStringLiteral("bold")).toBool();
        font.italic = object.value(QStringLiteral("italic")).toBool();
        font.underline = object.value(QStringLiteral("underline")).toBool();
        return font;
    }

    bool readPage(const QJsonObject &object, ReportPage *page) {
        const QString where = QStringLiteral("page");
        if (object.contains(QStringLiteral("size"))) {
            const QString key = object.value(QStringLiteral("size")).toString();
            bool found = false;
            for (int id = 0; id <= QPageSize::LastPageSize && !found; ++id) {
                const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
                if (QPageSize::key(sizeId) == key) {
                    page->size = sizeId;
                    found = true;
                }
            }
            if (!found)
                return fail(where, QStringLiteral("unknown size \"%1\"").arg(key));
        }
        if (!readName(object, QStringLiteral("orientation"), orientations, where,
                      &page->orientation))
            return false;
        if (object.contains(QStringLiteral("margins"))) {
            const QJsonArray margins = object.value(QStringLiteral("margins")).toArray();
            if (margins.size() != 4)
                return fail(where, QStringLiteral("\"margins\" needs four lengths"));
            for (const QJsonValue &margin : margins) {
                if (!margin.isDouble() || margin.toDouble() < 0)
                    return fail(where, QStringLiteral("a margin must be 0 or more"));
            }
            page->margins = QMarginsF(margins.at(0).toDouble(), margins.at(1).toDouble(),
                                      margins.at(2).toDouble(), margins.at(3).toDouble());
        }
        const QSizeF content = page->contentSize();
        if (content.width() <= 0 || content.height() <= 0)
            return fail(where, QStringLiteral("the margins leave no room on the paper"));
        return true;
    }

    bool readItem(const QJsonObject &object, const QString &where, ReportItem *item) {
        if (!readName(object, QStringLiteral("type"), itemKinds, where, &item->kind))
            return false;
        double x = 0, y = 0, width = 0, height = 0;
        if (!readLength(object, QStringLiteral("x"), where, &x) ||
            !readLength(object, QStringLiteral("y"), where, &y) ||
            !readLength(object, QStringLiteral("width"), where, &width) ||
            !readLength(object, QStringLiteral("height"), where, &height))
            return false;
        item->rect = QRectF(x, y, width, height);
        item->text = object.value(QStringLiteral("text")).toString();
        item->field = object.value(QStringLiteral("field")).toString();
        if (item->kind == ReportItemKind::Field && item->field.isEmpty())
            return fail(where, QStringLiteral("a field item needs \"field\""));
        if (item->kind == ReportItemKind::System && !object.contains(QStringLiteral("value")))
            return fail(where, QStringLiteral("a system item needs \"value\""));
        if (!readName(object, QStringLiteral("value"), systemValues, where, &item->system) ||
            !readName(object, QStringLiteral("aggregate"), aggregates, where, &item->aggregate) ||
            !readName(object, QStringLiteral("align"), alignments, where, &item->alignment) ||
            !readColour(object, QStringLiteral("color"), where, &item->color) ||
            !readColour(object, QStringLiteral("fill"), where, &item->fill) ||
            !readLength(object, QStringLiteral("lineWidth"), where, &item->lineWidth))
            return false;
        item->aggregateSource = object.value(QStringLiteral("of")).toString();
        item->format = object.value(QStringLiteral("format")).toString();
        item->font = readFont(object.value(QStringLiteral("font")).toObject());
        item->wordWrap = object.value(QStringLiteral("wordWrap")).toBool();
        item->image =
            QByteArray::fromBase64(object.value(QStringLiteral("image")).toString().toLatin1());
        return true;
    }

    bool readBand(const QJsonObject &object, const QString &where, ReportBand *band) {
        if (!object.contains(QStringLiteral("kind")))
            return fail(where, QStringLiteral("a band needs \"kind\""));
        if (!readName(object, QStringLiteral("kind"), bandKinds, where, &band->kind) ||
            !readLength(object, QStringLiteral("height"), where, &band->height))
            return false;
        band->groupField = object.value(QStringLiteral("groupField")).toString();
        if (band->isGroupBand() && band->groupField.isEmpty())
            return fail(where, QStringLiteral("a group band needs \"groupField\""));
        band->repeatOnNewPage = object.value(QStringLiteral("repeat")).toBool();
        band->source = object.value(QStringLiteral("source")).toString();
        band->omitWhenBlank = object.value(QStringLiteral("omitWhenBlank")).toBool();
        if (band->isSubBand() && band->source.isEmpty())
            return fail(where, QStringLiteral("a sub band needs \"source\""));
        const QJsonArray items = object.value(QStringLiteral("items")).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            ReportItem item;
            if (!readItem(items.at(i).toObject(), where + QStringLiteral(", item %1").arg(i + 1),
                          &item))
                return false;
            band->items.append(item);
        }
        return true;
    }

private:
    QString *m_errorText;
};

} // namespace

QByteArray ReportLayoutJson::toJson(const ReportLayout &layout) {
    const ReportPage defaults;
    QJsonObject page{
        {QStringLiteral("size"), QPageSize::key(layout.page.size)},
        {QStringLiteral("orientation"), nameOf(orientations, layout.page.orientation)},
        {QStringLiteral("margins"),
         QJsonArray{tidy(layout.page.margins.left()), tidy(layout.page.margins.top()),
                    tidy(layout.page.margins.right()), tidy(layout.page.margins.bottom())}}};
    QJsonArray bands;
    for (const ReportBand &band : layout.bands)
        bands.append(bandToJson(band));
    const QJsonObject root{{QStringLiteral("format"), formatName},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("font"), fontToJson(layout.font)},
                           {QStringLiteral("bands"), bands}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool ReportLayoutJson::fromJson(const QByteArray &json, ReportLayout *layout, QString *errorText) {
    Reader reader(errorText);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return reader.fail(QStringLiteral("offset %1").arg(parseError.offset),
                           parseError.errorString());
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != formatName)
        return reader.fail(QStringLiteral("file"), QStringLiteral("not a report layout"));
    const int version = root.value(QStringLiteral("version")).toInt();
    if (version < 1 || version > kVersion)
        return reader.fail(QStringLiteral("file"),
                           QStringLiteral("layout version %1 is not known to this program "
                                          "(it reads versions 1 to %2)")
                               .arg(version)
                               .arg(kVersion));

    ReportLayout read;
    if (!reader.readPage(root.value(QStringLiteral("page")).toObject(), &read.page))
        return false;
    if (root.contains(QStringLiteral("font")))
        read.font = reader.readFont(root.value(QStringLiteral("font")).toObject());
    const QJsonArray bands = root.value(QStringLiteral("bands")).toArray();
    for (qsizetype i = 0; i < bands.size(); ++i) {
        ReportBand band;
        if (!reader.readBand(bands.at(i).toObject(), QStringLiteral("band %1").arg(i + 1), &band))
            return false;
        read.bands.append(band);
    }
    *layout = read;
    return true;
}

bool ReportLayoutJson::load(const QString &path, ReportLayout *layout, QString *errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot open %1 (%2)").arg(path, file.errorString());
        return false;
    }
    QString reason;
    if (fromJson(file.readAll(), layout, &reason))
        return true;
    if (errorText)
        *errorText = QStringLiteral("Cannot read %1 (%2)").arg(path, reason);
    return false;
}

bool ReportLayoutJson::save(const ReportLayout &layout, const QString &path, QString *errorText) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(toJson(layout)) >= 0 && file.commit())
        return true;
    if (errorText)
        *errorText = QStringLiteral("Cannot save %1 (%2)").arg(path, file.errorString());
    return false;
}

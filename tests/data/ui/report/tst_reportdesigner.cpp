#include "data/report/ReportFixture.h"

#include "core/ScriptedMessages.h"
#include "data/ui/report/ReportDesignCanvas.h"
#include "data/ui/report/TfrmReportDesigner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// The designer over a listing with a sub-detail source: sub bands are added from the band menu,
// their source, the repeating of group headers and the totals of field items are edited in the
// property panel.
class TestReportDesigner : public QObject {
    Q_OBJECT

private slots:
    void subBandsAndTotalsAreEdited();
};

void TestReportDesigner::subBandsAndTotalsAreEdited() {
    ReportFixture fixture(3);
    fixture.addPrices(3);
    const auto rows = fixture.rows();
    const auto prices = fixture.priceRows();
    QTemporaryDir dir;
    ScriptedMessages messages;
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    layout.bands.insert(layout.insertPosition(ReportBandKind::GroupHeader),
                        {ReportBandKind::GroupHeader, 6, QStringLiteral("M_REGION"), {}});
    TfrmReportDesigner designer(
        layout, dir.filePath(QStringLiteral("Store Type.qrl")), *rows, ReportValues(), messages,
        nullptr, {{QStringLiteral("PRICES"), {}, {QStringLiteral("M_CODE")}, prices.get()}});
    ReportDesignModel &model = designer.model();
    auto *canvas = designer.findChild<ReportDesignCanvas *>();

    // The band menu adds a sub detail band for the listing's source.
    QAction *subDetail = nullptr;
    for (QAction *action : designer.findChildren<QAction *>()) {
        if (action->text() == bandKindCaption(ReportBandKind::SubDetail))
            subDetail = action;
    }
    QVERIFY(subDetail);
    subDetail->trigger();
    const int band = model.layout().bandIndex(ReportBandKind::SubDetail);
    QVERIFY(band >= 0);
    QCOMPARE(model.layout().bands.at(band).source, QStringLiteral("PRICES"));

    // A group header is marked to repeat on the pages its group goes on.
    const int header = model.layout().bandIndex(ReportBandKind::GroupHeader);
    canvas->select({header, -1});
    designer.findChild<QCheckBox *>(QStringLiteral("chkRepeat"))->setChecked(true);
    QVERIFY(model.layout().bands.at(header).repeatOnNewPage);

    // A field of the detail band becomes the sum of the prices under the row.
    const int detail = model.layout().bandIndex(ReportBandKind::Detail);
    canvas->select({detail, 0});
    designer.findChild<QComboBox *>(QStringLiteral("cmbField"))
        ->setCurrentText(QStringLiteral("M_PRICE"));
    auto *aggregate = designer.findChild<QComboBox *>(QStringLiteral("cmbAggregate"));
    aggregate->setCurrentIndex(aggregate->findText(aggregateCaption(ReportAggregate::Sum)));
    designer.findChild<QComboBox *>(QStringLiteral("cmbAggregateSource"))
        ->setCurrentText(QStringLiteral("PRICES"));
    const ReportItem &total = model.layout().bands.at(detail).items.at(0);
    QCOMPARE(total.field, QStringLiteral("M_PRICE"));
    QCOMPARE(total.aggregate, ReportAggregate::Sum);
    QCOMPARE(total.aggregateSource, QStringLiteral("PRICES"));

    // Undo takes the steps back one at a time.
    model.undo();
    QVERIFY(model.layout().bands.at(detail).items.at(0).aggregateSource.isEmpty());
}

QTEST_MAIN(TestReportDesigner)
#include "tst_reportdesigner.moc"

#pragma once

#include "stock/transfer/EslExport.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TdlgEslExport;
}
class QProgressBar;

// "Export ESL File": the price level, "Changed Since", and the POS and batch files with the
// names and folders ESLSetup.ini gives, each written by its own "Export".
class TdlgEslExport : public QDialog {
    Q_OBJECT
public:
    TdlgEslExport(QSqlDatabase db, const EslSettings &settings, Messages &messages,
                  QWidget *parent = nullptr);
    ~TdlgEslExport() override;
    // A linked user exports only the items the user sees.
    void setLink(const LinkFilter &link) { m_link = link; }

private:
    void fillPriceLevels(QSqlDatabase db);
    void exportFile(EslExport::File file);

    std::unique_ptr<Ui::TdlgEslExport> m_ui;
    EslExport m_export;
    LinkFilter m_link;
};

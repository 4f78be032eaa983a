#pragma once

#include "config/ConfigFiles.h"
#include "config/EslSettings.h"
#include "config/ui/SettingsBinder.h"

#include <QDialog>

#include <memory>

class FileWindowHost;
class QComboBox;
class QTabWidget;

namespace Ui {
class SystemSetupPage;
class GeneralSetupPage;
class StockSetupPage;
class PointOfSalesPage;
class VoucherSetupPage;
class EslSetupPage;
} // namespace Ui

// "Configure Tools": the installation's shared settings of Register.ini, Setup.ini and
// ESLSetup.ini. Modal over the program while it is open; Apply writes every key it shows.
class TfrmConfigTools : public QDialog {
    Q_OBJECT

public:
    TfrmConfigTools(FileWindowHost &host, QWidget *parent = nullptr);
    ~TfrmConfigTools() override;

    static const QString kCaption;

    // "&Apply": false when a check refused the values or a file could not be written.
    bool apply();
    SettingsBinder &binder() { return m_binder; }
    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildPages();
    void load();
    void fillStores();
    void fillTaxes(QComboBox *list, const QString &taxGroup);
    void showPurchaseAmount();
    void showStoreName();
    void linkEnabling();
    void linkShelfLabelButtons();
    void showShelfLabels(const EslSettings &esl);
    EslSettings shownShelfLabels() const;
    std::unique_ptr<IniFile> rebuiltShelfLabels() const;
    void openTableRecords();

    FileWindowHost &m_host;
    ConfigFiles m_files;
    SettingsBinder m_binder;
    QHash<QString, QString> m_storeNames;
    QTabWidget *m_pages = nullptr;
    std::unique_ptr<Ui::SystemSetupPage> m_system;
    std::unique_ptr<Ui::GeneralSetupPage> m_general;
    std::unique_ptr<Ui::StockSetupPage> m_stock;
    std::unique_ptr<Ui::PointOfSalesPage> m_pos;
    std::unique_ptr<Ui::VoucherSetupPage> m_voucher;
    std::unique_ptr<Ui::EslSetupPage> m_esl;
    bool m_activated = false;
};

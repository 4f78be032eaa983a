#pragma once

#include <QDialog>
#include <QSqlDatabase>

class FileWindowHost;
class QComboBox;
class QLineEdit;
class QTableWidget;
struct PricingSettings;

// "Stock->Calculate The Package Price": the package's components with their prices at the chosen
// level, and the package price they add up to.
class TdlgPackagePrice : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;

    TdlgPackagePrice(const QSqlDatabase &db, const QString &packageLinkId,
                     const PricingSettings &settings, bool attributeSizeShown, FileWindowHost &host,
                     QWidget *parent = nullptr);
    ~TdlgPackagePrice() override;

    QString packagePrice() const;
    void chooseLevel(const QString &code);

private:
    void showPrices();

    QSqlDatabase m_db;
    QString m_packageLinkId;
    const PricingSettings &m_settings;
    FileWindowHost &m_host;
    QComboBox *m_level;
    QTableWidget *m_components;
    QLineEdit *m_packagePrice;
};

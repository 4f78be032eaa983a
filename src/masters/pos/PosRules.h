#pragma once

#include <QString>

#include <functional>

class MasterFile;
struct RunningConfig;

// The rules of the tills' lists on top of the maintenance window's: what a new record starts
// with, and the typed numbers kept to the decimals of their pictures.
class PosRules {
public:
    static void discount(MasterFile &file, const RunningConfig &config);
    static void premium(MasterFile &file, const RunningConfig &config);
    static void moneyNote(MasterFile &file, const RunningConfig &config);
    static void shift(MasterFile &file);
    static void foreignRate(MasterFile &file, const RunningConfig &config);
};

// The tenders' own rules: a new tender's flags, the required payment type, the limits kept to
// the amount decimals, and the one default tender.
class PaymentRules {
public:
    // whereTypeWanted: after the message for a missing payment type (the window focuses it).
    PaymentRules(MasterFile &file, const RunningConfig &config,
                 const std::function<void()> &whereTypeWanted);

    // Makes the current tender the only default: every default cleared and this one set and
    // posted (with its stamp) in one transaction, so a failure leaves the old default standing.
    // A tender being edited is saved with it. False when nothing changed.
    bool setAsDefault();

private:
    MasterFile &m_file;
};

#pragma once

#include "data/report/ReportDataWriter.h"

#include <QSaveFile>
#include <QTextStream>

// A data export written as text: the file appears whole when finished, or not at all.
class TextReportWriter : public ReportDataWriter {
public:
    void discard() override { m_file.cancelWriting(); }
    QString errorText() const override { return m_errorText; }

protected:
    explicit TextReportWriter(const QString &file) : m_file(file) {}

    bool openFile();
    bool commitFile();
    QTextStream &stream() { return m_stream; }

private:
    bool fail();

    QSaveFile m_file;
    QTextStream m_stream;
    QString m_errorText;
};

/*
 * Opens, streams into and commits a save file; any failure keeps the file's name and error string
 * as the error text.
 */
#include "data/report/TextReportWriter.h"

bool TextReportWriter::fail() {
    m_errorText =
        QStringLiteral("Cannot write %1 (%2)").arg(m_file.fileName(), m_file.errorString());
    return false;
}

bool TextReportWriter::openFile() {
    if (!m_file.open(QIODevice::WriteOnly))
        return fail();
    m_stream.setDevice(&m_file);
    return true;
}

bool TextReportWriter::commitFile() {
    m_stream.flush();
    return m_file.commit() || fail();
}

/*
 * Ties the schema table and its band table together. Bands become a detail matched on the schema
 * code and ordered by band number. Inserting a band first saves a schema still being edited, then
 * gives the band the schema's code and next number. Posts on either table stamp the dates, and a
 * refused post shows the engine's text. The callbacks capture this, so the object must outlive the
 * use of both tables.
 */
#include "masters/users/CommissionSchema.h"

#include "columns/MAS_SP_SCHEMA.h"
#include "columns/MAS_SP_SCHEMA_LINK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"

#include <QDate>

namespace {

// Both stamps are today at midnight. The creation field is set only on an insert, the change field
// on every post.
void stampDates(Table &record, const QString &created, const QString &changed) {
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    if (record.state() == Table::State::Insert)
        record.setValue(created, today);
    record.setValue(changed, today);
}

} // namespace

CommissionSchema::CommissionSchema(Table &schemas, Table &bands, Messages &messages)
    : m_schemas(schemas), m_bands(bands), m_messages(messages) {
    bands.setMaster(&schemas, {MAS_SP_SCHEMA::M_CODE}, {MAS_SP_SCHEMA_LINK::M_SCHEMA_CODE});
    bands.setOrder({MAS_SP_SCHEMA_LINK::M_SCHEMA_CODE, MAS_SP_SCHEMA_LINK::M_ID});
    // A false return from prepareBand refuses the insert.
    bands.onBeforeInsert([this](Table &) { return prepareBand(); });
    bands.onAfterInsert([this](Table &band) { numberBand(band); });
    schemas.onBeforePost([](Table &schema) {
        stampDates(schema, MAS_SP_SCHEMA::M_DATE_CREATE, MAS_SP_SCHEMA::M_DATE_CHANGE);
        return true;
    });
    bands.onBeforePost([](Table &band) {
        stampDates(band, MAS_SP_SCHEMA_LINK::M_DATE_CREATE, MAS_SP_SCHEMA_LINK::M_DATE_CHANGE);
        return true;
    });
    // The engine's own words, duplicate key or missing value alike.
    const auto showEngineText = [this](Table &, DbErrorKind, const QString &text) {
        m_messages.error(text);
        return true;
    };
    schemas.onPostError(showEngineText);
    bands.onPostError(showEngineText);
}

int CommissionSchema::nextBandNumber(SqlRunner &sql, const QString &schemaCode, bool *ok) {
    const SqlRow row = sql.firstRow(
        QStringLiteral("SELECT MAX(M_ID) FROM MAS_SP_SCHEMA_LINK WHERE M_SCHEMA_CODE = ?"),
        {schemaCode});
    *ok = row.ok;
    // Returns one above the highest stored number. For example, bands 1, 2 and 5 give MAX 5, so
    // the next is 6; a schema without bands gives NULL, so the next is 1. *ok reports whether the
    // read succeeded.
    return row.value(0).isNull() ? 1 : row.value(0).toInt() + 1;
}

// A band belongs to a saved schema with a code.
bool CommissionSchema::prepareBand() {
    // A schema still being typed is posted first so the band can take its code. If that post is
    // refused, the insert is refused too.
    if (m_schemas.isEditing() && !m_schemas.post())
        return false;
    // With no schema, or a code that is blank after trimming, there is nothing to attach a band
    // to.
    return !m_schemas.isEmpty() && !m_schemas.text(MAS_SP_SCHEMA::M_CODE).trimmed().isEmpty();
}

void CommissionSchema::numberBand(Table &band) {
    const QString schemaCode = m_schemas.text(MAS_SP_SCHEMA::M_CODE);
    SqlRunner sql(band.database(), m_messages);
    bool ok = false;
    const int number = nextBandNumber(sql, schemaCode, &ok);
    band.setValue(MAS_SP_SCHEMA_LINK::M_SCHEMA_CODE, schemaCode);
    // When the read failed, M_ID is left unset while the schema code is still filled in.
    if (ok)
        band.setValue(MAS_SP_SCHEMA_LINK::M_ID, number);
}

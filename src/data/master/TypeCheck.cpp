/*
 * Adds a before-post guard to a master file's table that refuses a record whose type field is
 * empty, after showing kTypeIsNil.
 */
#include "data/master/TypeCheck.h"

#include "core/Messages.h"
#include "data/master/MasterFile.h"

const QString TypeCheck::kTypeIsNil =
    QStringLiteral("Type Is Nil !\r\nPlease choice one of the selection.");

void TypeCheck::install(MasterFile &file, const QString &field,
                        const std::function<void()> &whereWanted) {
    file.table().onBeforePost([&file, field, whereWanted](Table &record) {
        if (!record.text(field).isEmpty())
            return true;
        file.messages().error(kTypeIsNil);
        // An empty whereWanted is skipped; returning false then refuses the post.
        if (whereWanted)
            whereWanted();
        return false;
    });
}

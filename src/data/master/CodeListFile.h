#pragma once

#include "data/master/MasterFileDefinition.h"

// The columns the trimming search of a code list offers: code, description, other description.
const QList<LookupColumn> &codeListLookup();

// A plain code list's window: code, description and other description in the grid (11, 38, 38
// characters), on the generated edit page and in the trimming search; kept in code order, a
// title click sorts by code or description.
MasterFileDefinition codeListFile(const WindowDescriptor &window, const QString &connectionName,
                                  const QStringList &copySet);

#pragma once

#include <QString>

class AliasRegistry;
class Messages;
struct DatabaseKeys;

// Registers or re-points the five aliases from Register.ini's [DATABASE] keys. Returns false
// with the message to show when a database file that must exist is missing; start-up then ends.
bool registerAliases(AliasRegistry &registry, const DatabaseKeys &keys, Messages &messages,
                     QString *errorText);

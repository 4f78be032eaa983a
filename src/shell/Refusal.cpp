/*
 * Shows a refusal: the Information kind as information, every other kind as an error.
 */
#include "shell/Refusal.h"

#include "core/Messages.h"

void Refusal::show(Messages &messages) const {
    if (kind == Kind::Information)
        messages.information(text);
    else
        messages.error(text);
}

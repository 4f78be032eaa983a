/*
 * Prints each message kind to standard error with its prefix and ignores the button; confirm
 * prints the question and returns false.
 */
#include "cli/ConsoleMessages.h"

#include <cstdio>

namespace {

void print(const char *prefix, const QString &text) {
    QString lines = text;
    // Carriage-return line breaks become newlines before printing.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "%s%s\n", prefix, qPrintable(lines));
}

} // namespace

void ConsoleMessages::information(const QString &text, Button) {
    print("", text);
}
void ConsoleMessages::warning(const QString &text, Button) {
    print("warning: ", text);
}
void ConsoleMessages::error(const QString &text, Button) {
    print("error: ", text);
}

bool ConsoleMessages::confirm(const QString &text, QuestionIcon) {
    print("", text + QStringLiteral(" (answered No)"));
    return false;
}

#!/usr/bin/env bash
# The manual page and the bash completion name the same commands and options as the --help
# text, and the tool accepts every option they name.
# Usage: cli_documentation_test.sh CLI MAN_PAGE COMPLETION
set -euo pipefail
cli=$1 man_page=$2 completion=$3
failed=0

options_in() { grep -oE -- '(^|[ ,])-{1,2}[a-z][a-z-]*' | tr -d ' ,' | sort -u; }

help=$("$cli" --help)
help_commands=$(sed -n '/^Commands:/,/^Options:/p' <<<"$help" | sed -nE 's/^  ([a-z][a-z-]*).*/\1/p' | sort -u)
# The first column of each option line: the options and their value names.
help_options=$(sed -n '/^Options:/,$p' <<<"$help" | grep -E '^  -' | sed -E 's/^  //; s/ {2,}.*//' | options_in)

# Each item of a section of the page: the line after .TP, with the roff escapes taken out.
man_items() {
    sed -n "/^\.SH $1\$/,/^\.SH /p" "$man_page" | sed -n '/^\.TP/{n;p}' |
        sed -E 's/\\-/-/g; s/\\f[BIR]//g; s/^\.[A-Z]+ //; s/"//g'
}
man_commands=$(man_items COMMANDS | sort -u)
man_options=$(man_items OPTIONS | options_in)

completion_words() { tr '\n' ' ' <"$completion" | grep -oE "local $1=\"[^\"]*" | cut -d'"' -f2; }
completion_commands=$(completion_words commands | tr -s ' \n' '\n' | sed '/^$/d' | sort -u)
completion_options=$(completion_words options | options_in)

same() {
    if [[ "$2" != "$3" ]]; then
        echo "FAIL: $1 differ (--help, then the other):"
        diff <(echo "$2") <(echo "$3") || true
        failed=1
    fi
}
same "manual page commands" "$help_commands" "$man_commands"
same "manual page options" "$help_options" "$man_options"
same "completion commands" "$help_commands" "$completion_commands"
same "completion options" "$(grep -- '^--' <<<"$help_options")" "$completion_options"

for option in $help_options; do
    if "$cli" "$option" 2>&1 | grep -q "Unknown option"; then
        echo "FAIL: the tool does not know $option"
        failed=1
    fi
done
[[ -n $help_commands && -n $help_options ]] || { echo "FAIL: nothing read from --help"; failed=1; }
exit $failed

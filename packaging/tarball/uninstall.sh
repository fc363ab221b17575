#!/usr/bin/env bash
# Removes what install.sh installed (--system: from the system's folders), nothing else.
exec "$(dirname "${BASH_SOURCE[0]}")/install.sh" --uninstall "$@"

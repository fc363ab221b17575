#!/usr/bin/env bash
# Removes what install.sh installed (--system: from the system's folders, --prefix DIR:
# from under DIR), nothing else: not the files of your own beside them, nor a package's.
exec "$(dirname "${BASH_SOURCE[0]}")/install.sh" --uninstall "$@"

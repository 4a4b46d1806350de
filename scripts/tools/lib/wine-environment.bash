# The Wine environment of the Windows build; sourced. Its own prefix in the
# build tree unless WINEPREFIX names another; quiet unless WINEDEBUG asks for
# more; no offers to install the runtimes Kelvaro does not use.
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/build/windows/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

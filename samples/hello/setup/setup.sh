#!/bin/sh
# The sample's setup program: "install DIR" writes the tool's configuration into DIR/etc, "remove DIR"
# takes it away again.
set -e
case "$1" in
install)
    mkdir -p "$2/etc"
    printf 'greeting=Hello\n' >"$2/etc/hello.conf"
    ;;
remove)
    rm -f "$2/etc/hello.conf"
    rmdir "$2/etc" 2>/dev/null || true
    ;;
*)
    echo "usage: setup.sh install|remove DIR" >&2
    exit 2
    ;;
esac

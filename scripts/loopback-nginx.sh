#!/usr/bin/env bash
# Serves a folder from nginx on 127.0.0.1, over HTTP or, given a certificate and its key, over HTTPS.
#
#   scripts/loopback-nginx.sh start DIR ROOT [CERT KEY]   prints the port nginx listens on
#   scripts/loopback-nginx.sh stop DIR
#
# DIR holds nginx's own files (configuration, pid, error log, temporary folders); ROOT is the folder
# served. CERT is a PEM certificate (chain) for 127.0.0.1, KEY its private key. LOOPBACK_NGINX_WORKERS
# (default 4) sets the worker processes. Nginx runs as the calling user (as root when called by root, so
# it can read a root-owned ROOT); stop ends only the nginx that start wrote into DIR/nginx.pid.
set -euo pipefail

usage() {
    sed -n '4,5p' "$0" >&2
    exit 3
}

start() {
    local dir="$1" root="$2" cert="${3:-}" key="${4:-}"
    [ -d "$root" ] || {
        echo "loopback-nginx: no folder $root" >&2
        exit 1
    }
    if [ -n "$cert" ] && { [ ! -f "$cert" ] || [ ! -f "$key" ]; }; then
        echo "loopback-nginx: certificate or key missing" >&2
        exit 1
    fi
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    root="$(cd "$root" && pwd)"
    if [ -f "$dir/nginx.pid" ] && kill -0 "$(cat "$dir/nginx.pid")" 2>/dev/null; then
        echo "loopback-nginx: already running from $dir" >&2
        exit 1
    fi
    rm -f "$dir/nginx.pid"
    local tls="" listen_options=""
    if [ -n "$cert" ]; then
        cert="$(cd "$(dirname "$cert")" && pwd)/$(basename "$cert")"
        key="$(cd "$(dirname "$key")" && pwd)/$(basename "$key")"
        listen_options=" ssl"
        tls="ssl_certificate $cert;
    ssl_certificate_key $key;
    ssl_protocols TLSv1.2 TLSv1.3;"
    fi
    # A free port can be taken between the probe and nginx's bind: try a few.
    local attempt port
    for attempt in 1 2 3 4 5; do
        port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
        cat >"$dir/nginx.conf" <<CONF
worker_processes ${LOOPBACK_NGINX_WORKERS:-4};
pid $dir/nginx.pid;
error_log $dir/nginx-error.log;
$([ "$(id -u)" -eq 0 ] && echo "user root;")
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 100000;
  types { application/json json; application/zip zip; application/gzip tgz gz; }
  default_type application/octet-stream;
  client_body_temp_path $dir/tmp-body;
  proxy_temp_path $dir/tmp-proxy;
  fastcgi_temp_path $dir/tmp-fastcgi;
  uwsgi_temp_path $dir/tmp-uwsgi;
  scgi_temp_path $dir/tmp-scgi;
  server {
    listen 127.0.0.1:$port$listen_options;
    $tls
    root $root;
  }
}
CONF
        if nginx -p "$dir" -e "$dir/nginx-error.log" -c "$dir/nginx.conf" 2>>"$dir/nginx-error.log"; then
            # The master writes its pid once it runs in the background; stop needs it.
            local wait
            for wait in $(seq 1 50); do
                [ -s "$dir/nginx.pid" ] && break
                sleep 0.1
            done
            [ -s "$dir/nginx.pid" ] || {
                echo "loopback-nginx: nginx wrote no pid, see $dir/nginx-error.log" >&2
                exit 1
            }
            echo "$port"
            return 0
        fi
        grep -q "Address already in use" "$dir/nginx-error.log" || break
    done
    echo "loopback-nginx: nginx did not start, see $dir/nginx-error.log" >&2
    tail -n 5 "$dir/nginx-error.log" >&2 || true
    exit 1
}

stop() {
    local dir="$1" pid wait
    [ -f "$dir/nginx.pid" ] || return 0
    pid="$(cat "$dir/nginx.pid")"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        # Nginx removes its pid file on the way out; wait so the port and DIR are free afterwards.
        for wait in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$dir/nginx.pid"
}

case "${1:-}" in
start)
    [ $# -eq 3 ] || [ $# -eq 5 ] || usage
    start "$2" "$3" "${4:-}" "${5:-}"
    ;;
stop)
    [ $# -eq 2 ] || usage
    stop "$2"
    ;;
*) usage ;;
esac

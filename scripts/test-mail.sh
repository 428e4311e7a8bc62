#!/usr/bin/env bash
# Sourced by the test command: starts two mail servers on loopback for the mail tests, one that
# demands STARTTLS and a login and one that offers no STARTTLS, and exports where they are:
#   VARDELTO_TEST_SMTP        host:port of the STARTTLS server
#   VARDELTO_TEST_SMTP_PLAIN  host:port of the server without STARTTLS
#   VARDELTO_TEST_SMTP_USER, VARDELTO_TEST_SMTP_PASSWORD   the account both accept
#   VARDELTO_TEST_SMTP_MAILDIR   where the STARTTLS server writes every message it receives
#   VARDELTO_SMTP_CA_FILE     the servers' self-signed certificate, for the client to trust
# Both go away when the calling shell exits. Without Debian's aiosmtpd nothing is exported and
# the mail tests skip.

vardelto_smtp_free_port() {
    local port
    for port in $(seq "$1" $(($1 + 200))); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

# Waits until the server answers on its port, at most 30 seconds.
vardelto_smtp_wait() {
    local port=$1 pid=$2 tries
    for tries in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || return 1
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

start_test_mail() {
    local root script port plain_port
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    script="$root/tests/support/smtp_test_server.py"
    if ! /usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null; then
        # Under the test command a missing server fails the run.
        if [ "${VARDELTO_REQUIRE_ENV:-0}" = 1 ]; then
            echo "aiosmtpd bulunamadı: mail testleri çalıştırılamaz." >&2
            return 1
        fi
        echo "aiosmtpd bulunamadı: mail testleri atlanacak." >&2
        return 0
    fi
    VARDELTO_SMTP_DIR=$(mktemp -d /tmp/vardelto-smtp.XXXXXX)
    on_exit stop_test_mail
    local user=resepsiyon password="Gizli-Parola-$RANDOM$RANDOM"
    port=$(vardelto_smtp_free_port 52525) || { echo "Boş port bulunamadı." >&2; return 1; }
    /usr/bin/python3 "$script" --port "$port" --mode starttls --mail-dir "$VARDELTO_SMTP_DIR/mail" \
        --cert-dir "$VARDELTO_SMTP_DIR" --user "$user" --password "$password" \
        >"$VARDELTO_SMTP_DIR/starttls.log" 2>&1 &
    VARDELTO_SMTP_PIDS="$!"
    vardelto_smtp_wait "$port" "$!" ||
        { cat "$VARDELTO_SMTP_DIR/starttls.log" >&2; return 1; }
    plain_port=$(vardelto_smtp_free_port $((port + 1))) ||
        { echo "Boş port bulunamadı." >&2; return 1; }
    /usr/bin/python3 "$script" --port "$plain_port" --mode plain \
        --mail-dir "$VARDELTO_SMTP_DIR/plain-mail" --cert-dir "$VARDELTO_SMTP_DIR" \
        --user "$user" --password "$password" >"$VARDELTO_SMTP_DIR/plain.log" 2>&1 &
    VARDELTO_SMTP_PIDS="$VARDELTO_SMTP_PIDS $!"
    vardelto_smtp_wait "$plain_port" "$!" ||
        { cat "$VARDELTO_SMTP_DIR/plain.log" >&2; return 1; }
    export VARDELTO_TEST_SMTP="127.0.0.1:$port"
    export VARDELTO_TEST_SMTP_PLAIN="127.0.0.1:$plain_port"
    export VARDELTO_TEST_SMTP_USER="$user"
    export VARDELTO_TEST_SMTP_PASSWORD="$password"
    export VARDELTO_TEST_SMTP_MAILDIR="$VARDELTO_SMTP_DIR/mail"
    export VARDELTO_SMTP_CA_FILE="$VARDELTO_SMTP_DIR/server-cert.pem"
    echo "Test mail sunucuları: $VARDELTO_TEST_SMTP (STARTTLS), $VARDELTO_TEST_SMTP_PLAIN (şifresiz)"
}

stop_test_mail() {
    local pid
    for pid in ${VARDELTO_SMTP_PIDS:-}; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    VARDELTO_SMTP_PIDS=""
    [ -n "${VARDELTO_SMTP_DIR:-}" ] && rm -rf "$VARDELTO_SMTP_DIR"
    VARDELTO_SMTP_DIR=""
}

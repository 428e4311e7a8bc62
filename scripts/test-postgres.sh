#!/usr/bin/env bash
# Sourced by the test command: starts a private PostgreSQL server on loopback for the db tests
# and exports its connection text as VARDELTO_TEST_PG. The server and its folder go away when
# the calling shell exits. Without PostgreSQL on the machine nothing is exported and the tests
# skip their server cases.

vardelto_pg_bindir() {
    local dir
    for dir in /usr/lib/postgresql/15/bin $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -rV); do
        if [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ]; then
            echo "$dir"
            return 0
        fi
    done
    return 1
}

# A loopback port nobody listens on, from a high range.
vardelto_pg_free_port() {
    local port
    for port in $(seq 55432 55632); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

# Runs a command as the owner of the server's folder (initdb refuses to run as root).
vardelto_pg_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

start_test_postgres() {
    local bindir port
    if ! bindir=$(vardelto_pg_bindir); then
        # Under the test command a missing server fails the run.
        if [ "${VARDELTO_REQUIRE_ENV:-0}" = 1 ]; then
            echo "PostgreSQL bulunamadı: sunucu testleri çalıştırılamaz." >&2
            return 1
        fi
        echo "PostgreSQL bulunamadı: sunucu testleri atlanacak." >&2
        return 0
    fi
    port=$(vardelto_pg_free_port) || { echo "Boş port bulunamadı." >&2; return 1; }
    VARDELTO_PG_DIR=$(mktemp -d /tmp/vardelto-pg.XXXXXX)
    chmod 755 "$VARDELTO_PG_DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$VARDELTO_PG_DIR"
    VARDELTO_PG_BINDIR=$bindir
    on_exit stop_test_postgres

    vardelto_pg_as_owner "$bindir/initdb" -D "$VARDELTO_PG_DIR/data" -U postgres -A trust \
        -E UTF8 --locale=C.UTF-8 >"$VARDELTO_PG_DIR/initdb.log" 2>&1 ||
        { cat "$VARDELTO_PG_DIR/initdb.log" >&2; return 1; }
    # A throw-away cluster: durability is not what the tests are about.
    vardelto_pg_as_owner "$bindir/pg_ctl" -D "$VARDELTO_PG_DIR/data" -w -t 60 \
        -l "$VARDELTO_PG_DIR/server.log" \
        -o "-p $port -k $VARDELTO_PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off" start \
        >/dev/null || { cat "$VARDELTO_PG_DIR/server.log" >&2; return 1; }
    export VARDELTO_TEST_PG="Provider=PostgreSQL;Host=127.0.0.1;Port=$port;Database=postgres;User ID=postgres;Password="
    echo "Test PostgreSQL sunucusu: 127.0.0.1:$port"
}

stop_test_postgres() {
    if [ -n "${VARDELTO_PG_DIR:-}" ] && [ -d "$VARDELTO_PG_DIR/data" ]; then
        vardelto_pg_as_owner "$VARDELTO_PG_BINDIR/pg_ctl" -D "$VARDELTO_PG_DIR/data" -m fast \
            -w stop >/dev/null 2>&1 || true
    fi
    [ -n "${VARDELTO_PG_DIR:-}" ] && rm -rf "$VARDELTO_PG_DIR"
    VARDELTO_PG_DIR=""
}

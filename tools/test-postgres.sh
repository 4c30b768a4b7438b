# Sourced by test.sh: kv_with_postgres CMD... runs CMD against a throwaway PostgreSQL cluster made
# for it (Debian's initdb and pg_ctl) and removes the cluster afterwards, whatever CMD does. The
# cluster listens only on a socket in its own folder, so it meets no other server on this machine.
# CMD finds it in KV_TEST_POSTGRES (the address of its "postgres" database).

kv_with_postgres() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
    echo "error: PostgreSQL's initdb is not installed (package postgresql)" >&2
    return 1
  fi
  local dir as=()
  dir=$(mktemp -d -t kv-postgres-XXXXXX)
  # The database server refuses to run as root; it then runs as the postgres user of the package.
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres "$dir"
    as=(runuser -u postgres --)
  fi
  local owner
  owner=$("${as[@]}" id -un)
  local status=0
  if "${as[@]}" "$bin/initdb" -D "$dir/data" -A trust -U "$owner" -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 &&
     "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
       -o "-k $dir -c listen_addresses='' -c fsync=off" start >/dev/null; then
    KV_TEST_POSTGRES="postgresql:///postgres?host=$dir&port=5432&user=$owner" "$@" || status=$?
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  else
    echo "error: the test PostgreSQL cluster did not start:" >&2
    cat "$dir/initdb.log" "$dir/server.log" 2>/dev/null | tail -n 20 >&2
    status=1
  fi
  rm -rf "$dir"
  return $status
}

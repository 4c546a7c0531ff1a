#!/usr/bin/env bash
# What scripts/setup asks apt for, and scripts/play on a machine that has the
# game's packages while another program holds apt's lock. A copy of the two
# scripts runs with dpkg-query, apt-get, sudo and cmake on its PATH replaced
# by stand-ins that note what they are asked; the real package system is
# never touched.
#   setup_and_play.sh SOURCE_DIR
set -euo pipefail
source_dir="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

root="$work/root"
mkdir -p "$root/scripts" "$root/build/src/qt" "$work/bin"
cp "$source_dir/scripts/setup" "$source_dir/scripts/play" "$root/scripts/"

# dpkg-query -W -f=FORMAT PACKAGE: the status given in $work/status ("none":
# no such package), else the one in $work/default, else no such package.
cat >"$work/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
p="\${!#}"
status="\$(awk -v p="\$p" '\$1 == p { \$1 = ""; print substr(\$0, 2) }' "$work/status")"
[ -n "\$status" ] || status="\$(cat "$work/default" 2>/dev/null)"
[ -n "\$status" ] && [ "\$status" != none ] || { echo "dpkg-query: no packages found matching \$p" >&2; exit 1; }
echo "\$status"
EOF
# apt-get notes its arguments; while $work/locked holds a number above
# zero (or "always") it fails as apt-get does on a lock another program holds.
cat >"$work/bin/apt-get" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$work/apt.log"
locked="\$(cat "$work/locked" 2>/dev/null || echo 0)"
if [ "\$locked" = always ] || [ "\$locked" -gt 0 ]; then
  [ "\$locked" = always ] || echo \$((locked - 1)) >"$work/locked"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
  exit 100
fi
[ ! -f "$work/broken" ] || [[ " \$* " != *" install "* ]] ||
  { echo "E: Unable to locate package \${!#}" >&2; exit 100; }
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
cat >"$work/bin/cmake" <<EOF
#!/bin/sh
echo "\$*" >>"$work/cmake.log"
EOF
# The game as the build left it.
cat >"$root/build/src/qt/quorvane" <<EOF
#!/bin/sh
echo "started \$QT_QPA_PLATFORM \$*" >"$work/played"
EOF
chmod +x "$work/bin/"* "$root/build/src/qt/quorvane"

# run [VAR=VALUE...] SCRIPT ARG...: with the stand-ins, after a clean slate
run() {
  rm -f "$work/apt.log" "$work/cmake.log" "$work/played"
  timeout 60 env PATH="$work/bin:$PATH" DISPLAY=:99 "$@" >"$work/out" 2>&1
}
apt_calls() { [ -f "$work/apt.log" ] && wc -l <"$work/apt.log" || echo 0; }
# The packages of the install line, one a line, sorted.
installed_by_apt() {
  grep -hE '(^| )install ' "$work/apt.log" | sed -E 's/(^|.* )install //' | tr ' ' '\n' | grep -v '^-' | sort
}

# Installed whatever its triggers wait for, or held: apt is not asked, even
# while it is busy.
cat >"$work/status" <<'EOF'
qt6-base-dev install ok triggers-pending
fonts-ipafont-gothic install ok triggers-awaited
g++ hold ok installed
EOF
echo "install ok installed" >"$work/default"
echo always >"$work/locked"
for profile in play test; do
  if run "$root/scripts/setup" "$profile" && [ "$(apt_calls)" = 0 ]; then
    ok "setup $profile: every package installed, some waiting for triggers, apt not asked"
  else fail "setup $profile with every package installed asked apt: $(cat "$work/apt.log" "$work/out" 2>/dev/null)"; fi
done

# scripts/play asks for none of the test tools.
echo "weston none" >>"$work/status"
if run "$root/scripts/play" --title && [ "$(apt_calls)" = 0 ] && [ "$(cat "$work/played" 2>/dev/null)" = "started xcb --title" ]; then
  ok "play with the packages installed and apt busy starts the game"
else fail "play did not start the game: $(cat "$work/out")"; fi
grep -q -- "-DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF" "$work/cmake.log" &&
  grep -q -- "--build $root/build --target quorvane" "$work/cmake.log" ||
  fail "play's build: $(cat "$work/cmake.log")"

# Missing (removed with its settings left, half configured, unknown): apt is
# asked for those only, and waits while another program holds its lock.
cat >"$work/status" <<'EOF'
cmake install ok half-configured
fonts-ipafont-gothic deinstall ok config-files
vorbis-tools-unknown none
EOF
echo 2 >"$work/locked"
if run "$root/scripts/setup" play vorbis-tools-unknown && [ "$(apt_calls)" = 4 ]; then
  ok "setup waits out apt's lock, then installs"
else fail "setup with apt busy twice: $(apt_calls) calls, $(cat "$work/out")"; fi
echo "cmake fonts-ipafont-gothic vorbis-tools-unknown" | tr ' ' '\n' | diff - <(installed_by_apt) >/dev/null &&
  ok "only the missing packages installed" || fail "installed: $(installed_by_apt | tr '\n' ' ')"
# (a line without the lock timeout)
grep -v -q -- '-o DPkg::Lock::Timeout=[1-9]' "$work/apt.log" &&
  fail "an apt-get without a lock timeout: $(cat "$work/apt.log")"

# No waiting past SETUP_LOCK_WAIT, and none on other failures.
# LOCKED BROKEN SETUP_LOCK_WAIT APT_CALLS: WHAT
for c in "always - 0 1:a lock held past the wait" "0 broken 600 2:a package apt does not know"; do
  read -r locked broken wait calls <<<"${c%%:*}"
  echo "$locked" >"$work/locked"
  rm -f "$work/broken"
  [ "$broken" = - ] || : >"$work/broken"
  if ! run SETUP_LOCK_WAIT="$wait" "$root/scripts/setup" play && [ "$(apt_calls)" = "$calls" ]; then ok "setup fails at once: ${c#*:}"
  else fail "setup on ${c#*:}: $(apt_calls) apt calls, $(tail -3 "$work/out")"; fi
done
rm -f "$work/broken"
echo 0 >"$work/locked"
rm -f "$work/default"
: >"$work/status"

# With nothing installed: playing asks for none of the test tools, testing
# for all that playing needs and more.
run "$root/scripts/setup" play
play_packages="$(installed_by_apt)"
run "$root/scripts/setup" test
test_packages="$(installed_by_apt)"
for tool in googletest libbenchmark-dev clang xvfb weston xfwm4 icewm xterm; do
  grep -qx "$tool" <<<"$play_packages" && fail "setup play installs $tool"
  grep -qx "$tool" <<<"$test_packages" || fail "setup test does not install $tool"
done
for p in qt6-base-dev g++ cmake; do grep -qx "$p" <<<"$play_packages" || fail "setup play does not install $p"; done
[ -z "$(comm -23 <(echo "$play_packages") <(echo "$test_packages"))" ] ||
  fail "setup test leaves out $(comm -23 <(echo "$play_packages") <(echo "$test_packages") | tr '\n' ' ')"

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"

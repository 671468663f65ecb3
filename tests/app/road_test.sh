#!/usr/bin/env bash
# The start-up road as a new user meets it: signed in with the in-process peer, the intro movie
# on the first run only, the loading to play, then the summary and the ready line; the data
# folder holds the player's town and the library's users; the second run plays the town the
# device keeps; with a backend nobody answers, the same road offline, as the device-local
# player with a new town.
set -u
town=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The road's states, the first and last loading labels, then the summary's first line, the town
# line and the ready line, in order.
order() { grep -v '^session: ShowingDialog$' <<<"$1" | grep -E '^(session: |loading: (4|100)%$|content: sheets |own town: |town: ready)' | sed 's/^content: sheets .*/content/' | tr '\n' ' '; }

road_new="session: Authorizing session: Movie session: resolve_user session: CheckPatching session: GameStarting loading: 4% loading: 100% session: Playing "
road_saved="session: Authorizing session: resolve_user session: CheckPatching session: GameStarting loading: 4% loading: 100% session: Playing "
# Once the town plays, the start dialogs show (the daily bonus first; nobody taps it away); the
# visit's line may come before or after the summary, so the order leaves it out and each run
# looks for it alone.
bonus=""
bonus_kept=""
dialogs() { grep -qx 'session: ShowingDialog' <<<"$1" || fail "$2: no start dialog shown"; }

out=$("$town" --play --data "$data/D" --dt 0.1 --frames 50 2>"$data/err") || fail "the first run exited $?: $(tail -n 3 "$data/err")"
[ "$(order "$out")" = "${road_new}content own town: new game, 7 world objects town: ready ${bonus}" ] || fail "first run: $(order "$out")"
dialogs "$out" "first run"
[ "$(tail -n 1 <<<"$out")" = "frames=50 time=5.000" ] || fail "first run ended: $(tail -n 1 <<<"$out")"
# The save at the town's start goes out signed in.
! grep -q 'Invalid User Auth Code' "$data/err" - <<<"$out" || fail "a call went out without a login"
player=$(cd "$data/D" && ls -d */ | grep -v -e '^Cirrant/$' -e '^peer/$' | tr -d /)
[ "$(wc -w <<<"$player")" -eq 1 ] || fail "player folders: $player"
[ -s "$data/D/$player/game.json" ] || fail "no game.json in the player's folder $player"
[ -s "$data/D/Cirrant/CirrantUsers.dat" ] || fail "no users file of the library"

out=$("$town" --play --data "$data/D" --dt 0.1 --frames 50 2>"$data/err") || fail "the second run exited $?: $(tail -n 3 "$data/err")"
[ "$(order "$out")" = "${road_saved}content own town: saved game, 7 world objects town: ready ${bonus_kept}" ] || fail "second run: $(order "$out")"
[ "$(cd "$data/D" && ls -d */ | grep -v -e '^Cirrant/$' -e '^peer/$' | tr -d /)" = "$player" ] || fail "the second run played as another player"

# Nobody listens on port 1: the road runs offline, no peer is started, and the player is the
# device (a 16-digit hexadecimal id), not an account of the peer.
out=$("$town" --play --backend http://127.0.0.1:1 --data "$data/E" --dt 0.1 --frames 5 2>"$data/err") ||
    fail "the offline run exited $?: $(tail -n 3 "$data/err")"
[ "$(order "$out")" = "${road_new}content own town: new game, 7 world objects town: ready ${bonus}" ] || fail "offline run: $(order "$out")"
[ ! -e "$data/E/peer" ] || fail "a peer was started for the offline run"
device=$(cd "$data/E" && ls -d */ | grep -v '^Cirrant/$' | tr -d /)
[[ $device =~ ^[0-9a-f]{16}$ ]] || fail "offline player folders: $device"
[ -s "$data/E/$device/game.json" ] || fail "no game.json for the device-local player"
# A machine with no network but its loopback, as scripts/run meets a fresh one (skipped where no
# network namespace can be made): the road still reaches play and its summary, and play then
# shows the offline notice.
if unshare -n true 2>/dev/null; then
    out=$(unshare -n sh -c 'ip link set lo up 2>/dev/null; exec "$0" --play --data "$1" --dt 0.1 --frames 5' "$town" "$data/F" 2>"$data/err") ||
        fail "the run without a network exited $?: $(tail -n 3 "$data/err")"
    [ "$(order "$out")" = "${road_new}content own town: new game, 7 world objects town: ready session: ErrorDialog " ] || fail "run without a network: $(order "$out")"
    grep -q '^dialog: Offline | ' <<<"$out" || fail "no offline notice: $(grep '^dialog: ' <<<"$out")"
fi
echo ok

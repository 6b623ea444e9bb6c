#!/usr/bin/env bash
# The desktop host walks from the login into the game and through its hub
# against the bundled game server (giving new roles the demo's seed) and
# gate, each on a free port, with a new store: the first run creates the
# role, walks its cards, adds a card to the team and wears a weapon on it,
# the second logs straight in and skips them; both turn a page of the team
# and save a new formation.
# Both fight the first story node from chapter 1's map and play it to its
# panel, then the tower's next floor from the tower's page, an arena rival
# and the road's next stage, and open the snatch pages and the world boss
# on the way. A third run
# leaves its battle after a few actions, and a fourth, with the server
# started again on the same store, resumes it at game entry and plays it
# out. The runs that reach the end of the walk then use an item, sell a
# chip, compose a card and strengthen a piece in the bag, the piece a level
# up each time; on the way they bless, play both mini games, and the first
# run takes two draws in the shop, redeems the sample gift code and buys
# stamina. All end on the home page.
#   walk_into_the_game.sh GAME_HOST GAME_SERVER GATE_SERVER WORK_DIR SEED_FILE
set -euo pipefail

host="$1"
game_server="$2"
gate_server="$3"
work="$4"
seed="$5"

rm -rf "$work"
mkdir -p "$work/writable/Json"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait' EXIT

# Starts a server with its output on a pipe, reads its first line
# ("listening on 127.0.0.1:N") and sets PORT; the rest of its output goes
# to WORK_DIR/NAME.log.
start() {
  local name="$1"
  shift
  local fd line
  exec {fd}< <(exec "$@" 2>"$work/$name.err")
  pids+=("$!")
  if ! read -r -t 30 -u "$fd" line || [[ "$line" != "listening on 127.0.0.1:"* ]]; then
    echo "$name did not start: ${line:-no output}"
    cat "$work/$name.err"
    exit 1
  fi
  PORT="${line##*:}"
  cat <&"$fd" >"$work/$name.log" &
}

# Battles stream at ten times their pace.
start_game_server() {
  start game_server "$game_server" --port 0 --data "$work/store" --seed "$seed" --battle-pace 0.1 \
    --gift-codes "$(dirname "$seed")/demo-gift-codes.json"
  game_port="$PORT"
}
start_game_server
start gate_server "$gate_server" --port 0 --sample "$work/gate"
gate_port="$PORT"

# The writable folder's copies win over the packaged files: one server, the
# test's, and the test's gate.
printf '[{"address": "127.0.0.1", "id": 1, "live": 1, "name": "walk", "port": %s, "status": 1}]\n' "$game_port" \
  >"$work/writable/Json/service_list.json"
printf '{"gate_host": "http://127.0.0.1:%s/"}\n' "$gate_port" >"$work/writable/game_settings.json"

status=0
host_args=()
# Runs the host's walk into OUT; fails the test unless it ends with status 0
# and every pattern shows in its output (in any order), or when a line ends
# with a NOT: pattern (an extended regular expression).
walk() {
  local out="$1"
  shift
  if ! "$host" --writable "$work/writable" --player walker "${host_args[@]}" >"$out" 2>&1; then
    echo "the walk failed:"
    cat "$out"
    exit 1
  fi
  for pattern in "$@"; do
    if [[ "$pattern" == NOT:* ]]; then
      if grep -qE -- "${pattern#NOT:}\$" "$out"; then
        echo "$out shows \"${pattern#NOT:}\""
        status=1
      fi
    elif ! grep -qF -- "$pattern" "$out"; then
      echo "$out lacks \"$pattern\""
      status=1
    fi
  done
}

# The last screen line of a walk's output shows the home page and no popup.
ends_at_home() {
  local last
  last="$(grep -F '] screen: ' "$1" | tail -n 1)"
  if [[ "$last" != *"] screen: GameLayer / HomePageLayer" ]]; then
    echo "$1 ends on \"$last\""
    status=1
  fi
}

# What the hub part of the walk shows and prints, on both runs.
hub=("screen: GameLayer / HomePageLayer" "screen: GameLayer / CardInheritLayer" "screen: GameLayer / TeamLayer"
  "screen: GameLayer / HandBookLayer + CardViewInfoLayer" "reply: query 31 ret 0"
  "screen: GameLayer / HomePageLayer + RoleDetailLayer" "walk: the stamina count-down a minute later: "
  "screen: GameLayer / HomePageLayer + ShopStaminaLayer" "walk: the bottom bar shows")
# The team page on both runs: the card the first run added in the formation
# and on the next page, the formation saved, the weapon's attack bonus.
team=("walk: the team's command with the card: m_pCommandLabel 6/55" "walk: the card on the next page: lvl_ttf 1"
  "reply: action 6 ret 0" "walk: the attack the weapon adds: att_add_ttf + 50")
# The card steps' replies: the one-key level-up, the quality step, the skill
# and nature upgrades, the sale, the inheritance, the union skill taken
# into use and the one upgraded.
cards=("reply: action 40 ret 0" "reply: action 10 ret 0" "reply: action 7 ret 0" "reply: action 8 ret 0"
  "reply: action 12 ret 0" "reply: action 11 ret 0" "reply: action 3 ret 0" "reply: action 4 ret 0")
# The bag's steps on the runs that reach them: a coin bag used, a chip sold,
# a card composed, the bag piece strengthened (its level, one up a run, is
# checked by run).
bag=("reply: action 14 ret 0" "reply: action 45 ret 0" "reply: action 41 ret 0" "reply: action 47 ret 0"
  "screen: GameLayer / ItemChipComposeLayer" "screen: GameLayer / EquipInventoryLayer + EquipStrengthenLayer"
  "walk: the home page after the bag shows")
strengthened="walk: the bag piece's level: _label_level "
walk "$work/first.log" "reply: action 1 ret 1" "screen: CreateArchivesLayer" "reply: action 2 ret 0" \
  "screen: LoadingNetMsgLayer" "${cards[@]}" "walk: the captain's level: " "${hub[@]}" "${team[@]}" \
  "reply: action 39 ret 0" "reply: action 48 ret 0" "walk: take the free draw" "walk: take a friend-point draw" \
  "reply: action 44 ret 0" "walk: the gift code's rewards are closed" "walk: buy stamina" "${bag[@]}" \
  "${strengthened}1" "walk: the walk is done"
walk "$work/second.log" "reply: action 1 ret 0" "walk: look at the next card: skipped on " \
  "walk: level the captain up with one key: skipped on " "walk: sell it: skipped on " \
  "NOT:screen: CreateArchivesLayer" "NOT:request: action 2" "NOT:request: action 40" "NOT:request: action 10" "NOT:request: action 12" \
  "NOT:request: action 11" "NOT:request: action 4" "NOT:request: action 39" "NOT:request: action 48" "${hub[@]}" \
  "${team[@]}" "${bag[@]}" "${strengthened}2" \
  "walk: the walk is done"
ends_at_home "$work/first.log"
ends_at_home "$work/second.log"

# The battle's states and records as they play, on both runs: the role's
# captain wins both stages of the first story node; then the tower's floor,
# the arena challenge and the road's stage.
battle=("walk: fight the first node" "reply: action 100 ret 0" "battle: state 19 (cards in place)"
  "battle: action 1: side " "battle: stage result of battle " "battle: final result: won, " "walk: close the panel of the battle"
  "walk: a battle the last run left resumes: skipped on " "walk: close the refusal of the launch: skipped on "
  "walk: chapter 1's map again shows" "walk: fight the next floor" "walk: close the refusal of the floor: skipped on "
  "walk: close the panel of the floor's battle" "walk: the tower's floors after the battle: "
  "walk: the home page after the tower shows" "walk: challenge the first rival"
  "walk: close the refusal of the arena challenge: skipped on " "walk: close the panel of the arena battle"
  "walk: the arena rank after the challenge: rank_level_ttf " "walk: the snatch enemies shows"
  "walk: close the refusal of the road's stage: skipped on " "walk: close the panel of the road's battle"
  "walk: the road's stage after the battle: m_pStageLabel " "walk: the boss's damage ranking is closed"
  "walk: the home page after the world boss shows" "walk: play the round of the hammer game out"
  "walk: the home page after the events shows")
for log in first second; do
  for pattern in "${battle[@]}"; do
    grep -qF -- "$pattern" "$work/$log.log" || { echo "$log.log lacks \"$pattern\""; status=1; }
  done
done

# Left after three actions of its battle, then resumed by the next run
# against a server started again on the same store.
host_args=(--leave-battle-after 3)
"$host" --writable "$work/writable" --player walker "${host_args[@]}" >"$work/third.log" 2>&1 || true
grep -qF "[host] left the battle after 3 actions" "$work/third.log" || { echo "third.log did not leave the battle"; status=1; }
kill "${pids[0]}" 2>/dev/null || true
wait "${pids[0]}" 2>/dev/null || true
start_game_server
printf '[{"address": "127.0.0.1", "id": 1, "live": 1, "name": "walk", "port": %s, "status": 1}]\n' "$game_port" \
  >"$work/writable/Json/service_list.json"
host_args=()
walk "$work/fourth.log" "walk: a battle the last run left resumes" "walk: close the panel of the resumed battle" \
  "NOT:walk: a battle the last run left resumes: skipped on GameLayer" "battle: final result: " "${team[@]}" \
  "${bag[@]}" "${strengthened}3" "walk: the walk is done"
ends_at_home "$work/fourth.log"
if [ "$status" -ne 0 ]; then
  cat "$work/first.log" "$work/second.log" "$work/third.log" "$work/fourth.log"
fi
exit "$status"

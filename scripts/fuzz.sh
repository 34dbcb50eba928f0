#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for a while and prints what each did.
#
#   scripts/fuzz.sh [SECONDS]        SECONDS per target (default: $FUZZ_SECONDS, else 60)
#   FUZZ_TARGETS="fuzz_a fuzz_b"     only these targets (default: every one built)
#
# Targets run side by side, $FUZZ_JOBS at a time (default: half the cores). Each starts from the
# content files it reads (content/), the committed inputs under fuzz/corpus/<target>/ (hand-made
# seeds and every input that once crashed a reader) and what earlier runs found
# (build/fuzz/corpus/<target>/, kept between runs). Its dictionary is fuzz/<kind>.dict plus the
# strings of its content files (the field names). A crash, a sanitizer report or a broken property
# leaves the input under build/fuzz/artifacts/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
jobs="${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}"
build=build/fuzz
work="$build/run"

# The content a target reads: folders (every .json below them) or single files.
content_of() {
    case "$1" in
        fuzz_level_file) echo content/levels ;;
        fuzz_level_record) echo content/records/levels ;;
        fuzz_levelgen_config) echo content/levelgen ;;
        fuzz_car_record) echo content/records/cars ;;
        fuzz_economy_record) echo content/records/game_data.json ;;
        fuzz_upgrade_icons) echo content/records/upgrade_sprites.json ;;
        fuzz_config) echo content/config ;;
        fuzz_figure) echo content/figures ;;
        fuzz_vector_art) echo content/art ;;
        fuzz_sound_recipe) echo content/audio ;;
        fuzz_text_xml) echo content/localized_texts/text.xml ;;
        *) ;;
    esac
}

dictionary_of() {
    case "$1" in
        fuzz_text_xml) echo fuzz/xml.dict ;;
        fuzz_rich_text) echo fuzz/rich_text.dict ;;
        fuzz_script) echo fuzz/script.dict ;;
        fuzz_pref_array_codec | fuzz_stored_values) ;;
        *) echo fuzz/json.dict ;;
    esac
}

# Seeds and dictionary of one target under $work/<target>/.
prepare() {
    local target="$1" dir="$work/$1"
    rm -rf "$dir"
    mkdir -p "$dir/seeds" "$build/corpus/$target" "$build/artifacts"
    local sources
    sources="$(content_of "$target")"
    if [ -n "$sources" ]; then
        # Flattened: art/cars/car0_body.json becomes art_cars_car0_body.json.
        find $sources -type f \( -name '*.json' -o -name '*.xml' \) | while read -r file; do
            cp "$file" "$dir/seeds/$(echo "${file#content/}" | tr '/' '_')"
        done
    fi
    if [ -d "fuzz/corpus/$target" ]; then cp fuzz/corpus/"$target"/* "$dir/seeds/" 2>/dev/null || true; fi
    local dict
    dict="$(dictionary_of "$target")"
    if [ -n "$dict" ]; then
        cp "$dict" "$dir/dict"
        # The plain strings of the content: field names and the values a reader knows by name.
        if [ -n "$sources" ]; then
            find $sources -type f -name '*.json' -exec grep -oh '"[A-Za-z_][A-Za-z0-9_.#-]*"' {} + |
                sort -u >>"$dir/dict"
        fi
    fi
}

run() {
    local target="$1" dir="$work/$1"
    local dict=()
    [ -f "$dir/dict" ] && dict=(-dict="$dir/dict")
    # A second per input is far more than any reader needs on a content-sized file.
    if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "${dict[@]}" \
        "$build/corpus/$target" "$dir/seeds" >"$dir/log" 2>&1; then
        echo ok >"$dir/result"
    else
        echo failed >"$dir/result"
    fi
}

targets=()
for bin in "$build"/fuzz_*; do
    [ -x "$bin" ] && [ -f "$bin" ] || continue
    name="$(basename "$bin")"
    if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
    targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no targets in $build (cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_targets)" >&2
    exit 1
fi

mkdir -p "$work"
for t in "${targets[@]}"; do prepare "$t"; done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
export -f run
export build work seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run "$@"' _ {}

status=0
printf '%-24s %8s %10s %8s\n' target result "execs/s" corpus
for t in "${targets[@]}"; do
    dir="$work/$t"
    result="$(cat "$dir/result" 2>/dev/null || echo failed)"
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' || true)"
    corpus="$(grep -o 'corp: [0-9]*' "$dir/log" | tail -1 | grep -o '[0-9]*$' || true)"
    printf '%-24s %8s %10s %8s\n' "$t" "$result" "${rate:--}" "${corpus:--}"
    if [ "$result" != ok ]; then
        status=1
        echo "---- $t: $dir/log" >&2
        grep -E 'ERROR|SUMMARY|property violated|uncaught|Test unit written|deadly' "$dir/log" | head -20 >&2 || true
    fi
done
grep "^known: " "$work"/*/log 2>/dev/null | sed "s|^$work/||; s|/log:|: |" | sort -u || true
exit $status

#!/usr/bin/env bash
# formconv replaces a file only as a whole, never removes what OUT names, writes pipes,
# devices and standard output straight through, and keeps its memory bounded. Each case
# checks the exit status, the one line on standard error and what is left in the folder.
#   formconv_files_test.sh FORMCONV WORK_DIR [sanitized]
# With "sanitized" the cases under an address-space limit are left out: the sanitizers'
# shadow memory does not fit under one.
set -uo pipefail
fc=$(realpath "$1")
work=$2
sanitized=${3:-}
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    exit 1
}

# expect STATUS STDERR_LINE COMMAND...: the line may be empty for none.
expect() {
    local status=$1 line=$2
    shift 2
    "$@" 2>err.log
    local got=$?
    [ "$got" -eq "$status" ] || fail "$*: status $got, not $status ($(cat err.log))"
    if [ -z "$line" ]; then
        [ ! -s err.log ] || fail "$*: wrote '$(cat err.log)'"
    else
        [ "$(cat err.log)" = "$line" ] || fail "$*: wrote '$(cat err.log)', not '$line'"
    fi
    rm -f err.log
}

# Nothing but what the case made: no new file formconv left behind.
no_leftovers() { [ -z "$(find . -name '.*.XXXXXX' -o -name '.*.??????' | head -1)" ]; }

# Writes fail beyond 4 KB, as on a full disk.
limited() { (ulimit -f 4 && exec "$@"); }

# An 8 KB form, larger than that limit, and its text as formconv writes it.
{
    echo "object A: TPanel"
    printf "  Caption = '%s'\n" "$(head -c 8000 /dev/zero | tr '\0' x)"
    echo "end"
} >written.txt
expect 0 "" "$fc" to-binary written.txt form.bin
expect 0 "" "$fc" to-text form.bin form.txt
expect 0 "" "$fc" to-binary form.txt again.bin
cmp -s again.bin form.bin || fail "the form does not come back as it was"

# ---- A write that fails part-way leaves every file and link as it was --------------------

echo "the earlier contents of target.txt" >target.txt
cp target.txt target.before
ln -s target.txt link.txt
expect 1 "formconv: link.txt: File too large" limited "$fc" to-text form.bin link.txt
[ -L link.txt ] || fail "a failed write removed the link"
cmp -s target.txt target.before || fail "a failed write changed the link's target"

cp form.bin same.bin
expect 1 "formconv: same.bin: File too large" limited "$fc" to-text same.bin same.bin
cmp -s same.bin form.bin || fail "a failed write changed the input it was to replace"

ln -s /proc/self/fd/1 stdout-link
expect 1 "formconv: stdout-link: File too large" \
    limited "$fc" to-text form.bin stdout-link >captured.txt
[ -L stdout-link ] || fail "a failed write removed a link to standard output"
no_leftovers || fail "a failed write left its new file behind"
echo "ok: a failed write leaves the link, its target and the input as they were"

# ---- Writes that succeed ------------------------------------------------------------------

chmod 640 target.txt
expect 0 "" "$fc" to-text form.bin link.txt
[ -L link.txt ] || fail "writing through a link replaced the link"
cmp -s target.txt form.txt || fail "writing through a link did not write its target"
[ "$(stat -c %a target.txt)" = 640 ] || fail "the replaced file lost its permissions"

expect 0 "" "$fc" to-text same.bin same.bin
cmp -s same.bin form.txt || fail "to-text IN IN did not convert the file in place"
expect 0 "" "$fc" to-binary same.bin same.bin
cmp -s same.bin form.bin || fail "to-binary IN IN did not convert the file in place"

"$fc" to-binary - - <form.txt | "$fc" to-text - - >piped.txt || fail "pipes failed"
cmp -s piped.txt form.txt || fail "- as IN and OUT do not read and write the pipes"

echo "a line before" >log.txt
expect 0 "" "$fc" to-text form.bin /dev/stdout >>log.txt
{
    echo "a line before"
    cat form.txt
} | cmp -s - log.txt || fail "/dev/stdout sent to a file to be added to did not add to it"

mkfifo fifo
cat fifo >from-fifo.txt &
expect 0 "" "$fc" to-text form.bin fifo
wait
[ -p fifo ] && cmp -s from-fifo.txt form.txt || fail "a named pipe was not written straight"

expect 1 "formconv: /dev/full: No space left on device" "$fc" to-text form.bin /dev/full
[ -c /dev/full ] || fail "a failed write removed a device"
no_leftovers || fail "a write left its new file behind"
echo "ok: links, the input itself, pipes, standard output and devices"

# ---- Memory -------------------------------------------------------------------------------

# A file claiming more than the limit is refused before it is read.
truncate -s 257M huge.txt
refusal="larger than 256 MB, the most a form may take"
if [ -n "$sanitized" ]; then
    expect 1 "formconv: huge.txt: $refusal" "$fc" to-binary huge.txt huge.bin
    expect 1 "formconv: /dev/zero: $refusal" "$fc" to-text /dev/zero zero.txt
else
    expect 1 "formconv: huge.txt: $refusal" \
        bash -c "ulimit -v 65536 && exec \"\$@\"" - "$fc" to-binary huge.txt huge.bin
    # An input without end is read only up to the limit.
    expect 1 "formconv: /dev/zero: $refusal" \
        bash -c "ulimit -v 524288 && exec \"\$@\"" - "$fc" to-text /dev/zero zero.txt
fi
[ ! -e huge.bin ] && [ ! -e zero.txt ] || fail "a refused input made an output"
rm huge.txt
echo "ok: inputs above the limit are refused"

if [ -z "$sanitized" ]; then
    # A 32 MB string converts both ways in about three times its size (and the program's
    # own 6 MB or so).
    {
        printf "object A: TPanel\n  Caption = '"
        head -c 33554432 /dev/zero | tr '\0' x
        printf "'\nend\n"
    } >long.txt
    within() { bash -c "ulimit -v $1 && exec \"\$@\"" - "${@:2}"; }
    expect 0 "" within $((3 * 32768 + 16384)) "$fc" to-binary long.txt long.bin
    expect 0 "" within $((3 * 32768 + 16384)) "$fc" to-text long.bin long-again.txt
    expect 0 "" "$fc" to-binary long-again.txt long-again.bin
    cmp -s long.bin long-again.bin || fail "the long string did not come back"
    # Where even that is not there, the failure is one line and the old output stays.
    expect 1 "formconv: long.txt: not enough memory to convert it" \
        within 57344 "$fc" to-binary long.txt long.bin
    cmp -s long.bin long-again.bin || fail "a conversion out of memory changed OUT"
    rm -f long*.txt long*.bin
    echo "ok: a long string takes about three times its size; without it, one line"
fi

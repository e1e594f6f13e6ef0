# Prints the last lines each failed test printed, from a ctest log written with
# --output-on-failure. The test command prints this last, so that a report that keeps only
# the end of a long run still says why a test failed.
# Usage: awk -v keep=40 -f scripts/failed_output.awk ctest.log
function flush(   i, from) {
  if (name == "") return
  print "--- " name
  from = count > keep ? count - keep + 1 : 1
  if (from > 1) print "[" (from - 1) " lines before these]"
  for (i = from; i <= count; ++i) print lines[i % keep]
  name = ""
}
BEGIN { if (keep == "") keep = 40 }
# A test's result line starts its output block; the next result, start or summary ends it.
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ {
  flush()
  if ($0 ~ /\*\*\*|Failed|Timeout|Exception/ && $0 ~ /^ *[0-9]+\/[0-9]+ Test/) {
    name = $0; sub(/^ */, "", name); count = 0
  }
  next
}
name != "" { ++count; lines[count % keep] = $0 }
END { flush() }

#!/usr/bin/env bash
# Writes the linker version script of libApp: every symbol stays exported except the App's
# copies of the standard library's and other libraries' inline and template functions, and of
# the type information and virtual tables of their classes without a key function. Those
# copies are weak, emitted in every object that uses them: the host and the tests carry their
# own, the App calls its own (-Bsymbolic-functions), and type information compares by name
# across libraries. Exported, their mangled names, the hash table over them and a symbol
# lookup for each reference to them are most of what the dynamic loader reads of the App at
# every start.
# Stay exported: the App's own weak symbols (a template the App instantiates explicitly for
# the tests is weak as well); what the C++ runtime library exports too (code built elsewhere,
# such as GoogleTest, calls the runtime's explicit instantiations, which a program linking the
# App's layers as archives as well must find in the App, as before, not in those archives);
# and objects that must be one per process (static members of templates, statics inside
# inline functions and their guards).
#   cmake/app_exports.sh NM OUTPUT CXX_RUNTIME_LIBRARY OBJECT_OR_ARCHIVE...
set -euo pipefail
nm=$1
out=$2
runtime=$3
shift 3
# A target built with precompiled headers lists the precompiled header among its objects; it
# holds no symbols, and nm fails on it.
objects=()
for f in "$@"; do [[ $f == *.pch ]] || objects+=("$f"); done
{
  "$nm" -D --defined-only "$runtime" | sed 's/@.*//; s/^/runtime /'
  "$nm" -g --defined-only "${objects[@]}" 2>/dev/null
} | awk '
  $1 == "runtime" { strong[$NF] = 1; next }
  NF == 3 {
    copy = $2 == "W" || ($2 == "V" && $3 ~ /^_ZT[ISVT]/)
    if (copy && $3 !~ /^_Z(T[ISVT])?NK?8plannora/) weak[$3] = 1
    else strong[$3] = 1   # stays whatever else defines it
  }
  END {
    print "{\n  global: *;\n  local:"
    for (name in weak)
      if (!(name in strong)) print "    " name ";"
    print "};"
  }' >"$out.tmp"
mv "$out.tmp" "$out"

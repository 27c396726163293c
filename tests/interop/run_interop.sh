#!/bin/sh
# Usage: run_interop.sh <helper> <C# source folder> <work folder> [<picture store helper>]
# Each file written by one side is printed as canonical text by both sides; the texts must be
# equal, and the two sides' samples must print the same. Page files and picture indexes go
# through Mono's BinaryFormatter, the XML records through its XmlSerializer.
helper=$1
cs=$2
work=$3
assets=$4
if ! command -v mcs >/dev/null 2>&1 || ! command -v mono >/dev/null 2>&1; then
  echo "SKIPPED: the Mono interoperability test needs mcs and mono (Debian packages mono-mcs, mono-runtime, libmono-system-runtime-serialization4.0-cil; see scripts/setup.sh)"
  exit 77
fi
set -e
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# The output name makes the assembly "VEXO, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
mcs -nologo -warn:0 -out:VEXO.exe -r:System.Runtime.Serialization.dll -r:System.Xml.dll -r:System.Core.dll "$cs"/*.cs
"$helper" write-page ours.vexo
"$helper" write-graph-page ours-graph.vexo
"$helper" write-index ours.bin
mono VEXO.exe write-page mono.vexo
mono VEXO.exe write-graph-page mono-graph.vexo
mono VEXO.exe write-index mono.bin
status=0
compare() { # <what> <file>
  "$helper" "dump-$1" "$2" > "$2.ours.txt"
  mono VEXO.exe "dump-$1" "$2" > "$2.mono.txt"
  if ! diff -u "$2.ours.txt" "$2.mono.txt"; then
    echo "FAIL: $2 reads differently here and in Mono"
    status=1
  fi
}
compare page ours.vexo
compare page mono.vexo
compare page ours-graph.vexo
compare page mono-graph.vexo
compare index ours.bin
compare index mono.bin
# The project's index as the picture store writes it after an import, and Mono's index as the
# store loads it when a project opens.
if [ -n "$assets" ]; then
  "$assets" write-project-index ours-local.bin
  compare index ours-local.bin
  "$assets" load-project-index mono.bin > mono.bin.store.txt
  if ! diff -u mono.bin.mono.txt mono.bin.store.txt; then
    echo "FAIL: the picture store loads Mono's index differently"
    status=1
  fi
fi
if ! diff -u ours.vexo.ours.txt mono.vexo.ours.txt; then echo "FAIL: the two sample pages differ"; status=1; fi
if ! diff -u ours.bin.ours.txt mono.bin.ours.txt; then echo "FAIL: the two sample indexes differ"; status=1; fi
for kind in project script profile character cluster; do
  "$helper" write-xml $kind ours-$kind.xml
  mono VEXO.exe write-xml $kind mono-$kind.xml
  for side in ours mono; do
    "$helper" dump-xml $kind $side-$kind.xml > $side-$kind.xml.ours.txt
    mono VEXO.exe dump-xml $kind $side-$kind.xml > $side-$kind.xml.mono.txt
    if ! diff -u $side-$kind.xml.ours.txt $side-$kind.xml.mono.txt; then
      echo "FAIL: $side-$kind.xml reads differently here and in Mono"
      status=1
    fi
  done
  # Read strictly here, the two files must also agree on which lists are missing.
  "$helper" dump-xml-strict $kind ours-$kind.xml > ours-$kind.xml.strict.txt
  "$helper" dump-xml-strict $kind mono-$kind.xml > mono-$kind.xml.strict.txt
  if ! diff -u ours-$kind.xml.strict.txt mono-$kind.xml.strict.txt; then echo "FAIL: the two $kind samples differ"; status=1; fi
done
[ $status -eq 0 ] && echo "interop: pages (one with a split tree), picture indexes (the project's as the store writes and loads it) and the five XML records agree with Mono both ways"
exit $status

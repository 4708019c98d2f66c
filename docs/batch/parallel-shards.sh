#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one velmora-cli batch over several machines with GNU parallel: the
# inputs are cut into SHARDS shares (--shard I/SHARDS) and parallel hands
# the next share to whichever machine of SSHLOGINFILE is free, one share at
# a time per machine (each share uses every core of its machine).
#
#   parallel-shards.sh SSHLOGINFILE SHARDS BATCH-ARGUMENTS...
#
# e.g. parallel-shards.sh hosts.txt 16 --step Contrast=60 --step quick:age \
#          --skip-existing -r --out /srv/photos/aged /srv/photos/shop
#
# Every machine must see the photos and the output folder at the same
# absolute paths (a shared file system) and have velmora-cli on its PATH
# (or VELMORA_CLI naming it). A line ":" in SSHLOGINFILE is this machine.
# Because outputs appear whole or not at all, running the same command
# again with --skip-existing finishes whatever a failed share left undone.
# The exit status is the number of shares that failed (0: all went well).
set -eu
if [ $# -lt 3 ]; then
  echo "usage: $0 SSHLOGINFILE SHARDS BATCH-ARGUMENTS..." >&2
  exit 2
fi
loginfile=$1
shards=$2
shift 2
seq 0 $((shards - 1)) |
  parallel --sshloginfile "$loginfile" --jobs 1 --quote --line-buffer \
    "${VELMORA_CLI:-velmora-cli}" batch --shard "{}/$shards" "$@"

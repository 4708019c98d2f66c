#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scale_out_recipes.sh VELMORA-CLI DOCS-BATCH-FOLDER TEST-DATA WORK-FOLDER
# The GNU parallel recipe over three shards must give exactly the files of
# one unsharded run; the Kubernetes manifest and the Slurm script must carry
# the fields that make their shards add up.
set -euo pipefail
cli=$1 docs=$2 data=$3 work=$4
rm -rf "$work"
mkdir -p "$work/in/sub"
fail() { echo "FAIL: $*" >&2; exit 1; }

for i in 1 2 3 4; do cp "$data/chelsea.png" "$work/in/photo $i.png"; done
for i in 5 6 7; do cp "$data/rocket.jpg" "$work/in/sub/photo$i.jpg"; done
steps=(--step Contrast=60 --step quick:age --step turn:right --step fade:0.5)

"$cli" batch "${steps[@]}" -r --out "$work/whole" "$work/in"

# The recipe as documented, with this machine as the only host.
echo : > "$work/hosts"
PARALLEL=--will-cite VELMORA_CLI=$cli \
  "$docs/parallel-shards.sh" "$work/hosts" 3 "${steps[@]}" -r --json --out "$work/sharded" "$work/in" \
  > "$work/lines.json"
[ "$(wc -l < "$work/lines.json")" -eq 7 ] || fail "7 JSON lines expected: $(cat "$work/lines.json")"
[ "$(grep -c '"status":"done"' "$work/lines.json")" -eq 7 ] || fail "every photo done once"
diff -r "$work/whole" "$work/sharded" || fail "the shards differ from one whole run"

# Kubernetes: an Indexed Job whose completions match the N of --shard,
# taking its index from JOB_COMPLETION_INDEX.
manifest=$docs/velmora-batch-job.yaml
grep -q '^kind: Job$' "$manifest" || fail "not a Job"
grep -q '^  completionMode: Indexed$' "$manifest" || fail "not an Indexed Job"
completions=$(sed -n 's/^  completions: \([0-9]*\)$/\1/p' "$manifest")
[ -n "$completions" ] || fail "no completions"
grep -q "\--shard \"\${JOB_COMPLETION_INDEX}/$completions\"" "$manifest" || fail "--shard does not use the index of $completions"
grep -q '^      restartPolicy: Never$' "$manifest" || fail "restartPolicy"
grep -q -- '--skip-existing' "$manifest" || fail "retries must skip finished photos"

# Slurm: an array from 0 whose task id and count give the shard.
script=$docs/velmora-batch.slurm
bash -n "$script" || fail "the Slurm script does not parse"
grep -q '^#SBATCH --array=0-[0-9]*$' "$script" || fail "no array from 0"
grep -q -- '--shard "${SLURM_ARRAY_TASK_ID}/${SLURM_ARRAY_TASK_COUNT}"' "$script" || fail "--shard from the array"
# Run as Slurm would run its tasks: all of them together make one whole run.
count=$(sed -n 's/^#SBATCH --array=0-\([0-9]*\)$/\1/p' "$script")
count=$((count + 1))
for ((task = 0; task < count; task++)); do
  SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_COUNT=$count SLURM_CPUS_PER_TASK=1 VELMORA_CLI=$cli \
    bash "$script" "$work/in" "$work/slurm" "${steps[@]}" > /dev/null
done
diff -r "$work/whole" "$work/slurm" || fail "the array's tasks differ from one whole run"
echo "scale-out recipes: OK"

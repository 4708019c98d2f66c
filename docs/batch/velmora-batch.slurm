#!/bin/bash
# A Slurm job array: task I runs share I of the array's size N (--shard
# I/N) of the photos, with every core Slurm gives it.
#
#   sbatch velmora-batch.slurm INPUT-FOLDER OUTPUT-FOLDER STEPS...
#   sbatch velmora-batch.slurm /shared/in /shared/out --step Contrast=60 --step quick:age
#
# N is the array's size: change --array=0-15 and nothing else. Resubmit the
# same command to finish the shares of failed tasks (--skip-existing).
#SBATCH --job-name=velmora-batch
#SBATCH --array=0-15
#SBATCH --cpus-per-task=4
#SBATCH --output=velmora-batch-%A_%a.log
set -euo pipefail
usage="usage: sbatch velmora-batch.slurm INPUT-FOLDER OUTPUT-FOLDER STEPS..."
input=${1:?$usage}
output=${2:?$usage}
shift 2
exec "${VELMORA_CLI:-velmora-cli}" batch \
  --shard "${SLURM_ARRAY_TASK_ID}/${SLURM_ARRAY_TASK_COUNT}" \
  --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --skip-existing --json -r --out "$output" "$input" "$@"

// Replaced by the artwork-format work.

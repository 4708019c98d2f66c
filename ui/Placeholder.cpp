// Replaced by the interface work.

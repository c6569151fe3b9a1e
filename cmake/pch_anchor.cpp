// Compiled only to build the precompiled header its target shares.

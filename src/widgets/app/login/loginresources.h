#pragma once

// Registers the pictures of the login and factory reset dialogs
// (":/images/...") together with those of the coordinator's dialogs they
// share (the confirm tick, the wait animation). Each dialog of this folder
// calls it before building its form; it does its work once.
void initLoginResources();

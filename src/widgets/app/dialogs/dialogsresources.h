#pragma once

// Registers the pictures of the dialogs (":/images/..."). Every dialog of
// this folder calls it before building its form; it does its work once.
void initDialogsResources();

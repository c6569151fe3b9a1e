#pragma once

// Registers the program's pictures (":/images/..." and the signal levels
// ":/connectImages/images/connectImages/..."): drawn pictures (SVG) of the
// commands, the settings list, partition, lock and channel states, and the
// wait animation. Every widget that names one calls it before building its
// form, and the program at start-up; it does its work once.
void initPictures();

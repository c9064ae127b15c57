#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the run opens
// takes one of their numbers and receives what is printed (Qt's warnings go to descriptor 2
// whatever it is). Called first thing in main.
void OpenClosedStandardDescriptors();

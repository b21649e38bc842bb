#pragma once
// The run's brief pause at its end on the console: 150 ms of sleep, long
// enough for keys still being pressed to arrive and be discarded with the rest.

namespace canopex::system {

void pauseBriefly();

}  // namespace canopex::system

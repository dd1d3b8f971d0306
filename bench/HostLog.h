#pragma once

// The log as the desktop host has it (lines kept in memory, written once a frame), written away
// to /dev/null, so that a benchmark of code that logs measures what a player's device does.
// Call engine::Log::flush() where the host's frame would.
void useHostLog();

#pragma once

// The key of the offline Oxford/Collins entries, in one place for the program and for the
// tools that prepare the database: 32 ASCII letters and digits whose bytes are the AES-256 key.
inline constexpr char OXFORD_DATA_KEY[] = "wWeFCI47SwhJISjRhR4ZCO5pPV1KyHQo";
inline constexpr int OXFORD_DATA_KEY_LENGTH = int(sizeof(OXFORD_DATA_KEY)) - 1;
static_assert(OXFORD_DATA_KEY_LENGTH == 32, "an AES-256 key has 32 bytes");

#pragma once

// The stored form of a local account's password: 32 lowercase hex characters, the MD5 of
// "user:key:salt:password". The key is a per-account UUID text, so equal passwords give different codes.

// Writes the code (with a zero byte) into out only when 33 bytes fit in outLength; otherwise out is unchanged.
// The joined text is limited to 255 bytes; longer input leaves out unchanged.
void MakePasswordDigest(const char *user, const char *password, const char *key, char *out, int outLength);

// When key is empty, first writes a new key into it: a random UUID in braces, 38 lowercase characters, without a
// zero byte (callers pass a zero-filled buffer of 64 bytes). Then MakePasswordDigest(user, password, key, ...).
void GetLoginPasswordCode(const char *user, const char *password, char *key, char *out, int outLength);

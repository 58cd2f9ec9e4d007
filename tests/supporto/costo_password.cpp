// Passwords hashed in the test program at the least cost the hasher allows,
// in place of the program's own (a weak definition): the tests create a
// project, and often users, in nearly every case, and the program's cost
// was half of what a typical test spent. Hashes are still checked against
// the parameters written in them, so the tests read the program's own
// hashes too; the password tests check those of the real program.
#include "db/core/password.hpp"

namespace orvanta {

CostoHashPassword costo_hash_password() { return {1, 8, 1}; }

}  // namespace orvanta

// The maker's contact e-mail address, named by the messages that ask the user to get in
// touch. A string literal, so that messages can be joined with it at compile time.
#ifndef TARNWELL_TEXTS_MAKER_CONTACT_H
#define TARNWELL_TEXTS_MAKER_CONTACT_H

#define TARNWELL_MAKER_CONTACT_ADDRESS "support@halvorsk.example"

#endif

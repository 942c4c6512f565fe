/*
 * Answers each read with no entries and a fixed error.
 */
#include "service/address_book.h"

QCoro::Task<AddressBook::Result> UnavailableAddressBook::readAll()
{
    co_return Result { {}, QStringLiteral("no address book on this platform") };
}

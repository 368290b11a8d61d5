/*
 * A package frees the records and newer package it owns.
 */
#include "package.h"

Package::~Package()
{
    qDeleteAll(mItems);
    delete mNewPackage;
}

// The browser suite in firefox.
import { defineSuite } from './suite.mjs';

defineSuite('firefox');
